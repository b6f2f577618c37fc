/*
 * Checks how the sprite frame cache reads sheets: which frames it keeps, which it skips with a log
 * line, and when it refuses a whole sheet. Each test writes plist text and images into a temporary
 * folder that the fixture has made the resource root, loads the sheet by its relative name, then
 * compares the cache's frames and the captured log with what the text held. The caches, the file
 * utilities and the autorelease pool are shared by the whole process, so the fixture empties or
 * restores them after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "headless/TemporaryFolder.h"
#include "support/LogCapture.h"

namespace {

using engine::FileUtils;
using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;

// Meant for a 64x32 image. Two of the five entries are good: ball_1 fills 0 to 32, and ball_2 ends
// at 32 + 30 = 62. The other three must be skipped: outside.png would end at 40 + 32 = 72, past
// the width of 64, incomplete.png has no y, w or h, and wrong_type.png is a string where a dict
// belongs. Tests that load this text count on 2 frames and 3 skips.
constexpr const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>texture</key><string>sheet.png</string>
  <key>frames</key><dict>
    <key>ball_1.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
      <key>w</key><integer>32</integer><key>h</key><integer>32</integer></dict>
    <key>ball_2.png</key><dict><key>x</key><integer>32</integer><key>y</key><integer>0</integer>
      <key>w</key><integer>30</integer><key>h</key><integer>28</integer>
      <key>ow</key><integer>32</integer><key>oh</key><integer>32</integer>
      <key>ox</key><integer>1</integer><key>oy</key><integer>2</integer></dict>
    <key>outside.png</key><dict><key>x</key><integer>40</integer><key>y</key><integer>0</integer>
      <key>w</key><integer>32</integer><key>h</key><integer>32</integer></dict>
    <key>incomplete.png</key><dict><key>x</key><integer>0</integer></dict>
    <key>wrong_type.png</key><string>0,0,8,8</string>
  </dict>
</dict></plist>)";

// Gives each test a fresh folder holding sheet.png and sheet.plist. The cache and the file
// utilities are singletons, so whatever a test changes in them outlives the fixture unless
// TearDown undoes it.
class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Saved before the root is replaced, because TearDown has to hand the old one back to the
        // tests that follow.
        savedRoot = files->getResourceRoot();
        files->setResourceRoot(folder.path());
        // Messages that are logged once stay silent for the rest of the process unless reset, and
        // the tests that count them would then depend on which test ran first.
        engine::resetLogOnce();
        engine::Image image;
        // Four bytes a pixel, all 255, so the buffer is 64 * 32 * 4 = 8192 bytes. The content does
        // not matter to these tests, only the size does.
        ASSERT_TRUE(image.initWithRawData(64, 32, std::vector<unsigned char>(64 * 32 * 4, 255)));
        ASSERT_TRUE(image.saveToFile(folder.file("sheet.png")));
        ASSERT_TRUE(files->writeStringToFile(kSheet, folder.file("sheet.plist")));
    }
    // The caches let go of their frames and textures first, then the pool is drained to release
    // the autoreleased ones. Tests reuse the names sheet.png and sheet.plist, so entries left
    // behind would answer for files of an earlier folder.
    void TearDown() override {
        cache->removeAll();
        engine::TextureCache::getInstance()->removeAll();
        engine::AutoreleasePool::current().drain();
        files->setResourceRoot(savedRoot);
    }

    FileUtils* files = FileUtils::getInstance();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    engine::headless::TemporaryFolder folder{false};
    std::string savedRoot;
};

TEST_F(SpriteFrameCacheTest, LoadsTheFramesOfASheetAndSkipsBrokenOnes) {
    sorvel::test::LogCapture log;
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(cache->getCount(), 2u);
    // One line each for outside.png, incomplete.png and wrong_type.png. The sheet as a whole still
    // loads.
    EXPECT_EQ(log.countPrefix("SpriteFrameCache: skipping frame"), 3);

    engine::SpriteFrame* plain = cache->getSpriteFrameByName("ball_1.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRectInPixels(), Rect(0, 0, 32, 32));
    // ball_1 has no ow or oh, so its original size falls back to the w and h of its rectangle.
    EXPECT_EQ(plain->getOriginalSizeInPixels(), Size(32, 32));
    EXPECT_EQ(plain->getTexture()->getPixelWidth(), 64);

    engine::SpriteFrame* trimmed = cache->getSpriteFrameByName("ball_2.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getRectInPixels(), Rect(32, 0, 30, 28));
    // Here ow and oh are given: the stored 30x28 piece stands for a 32x32 original, and ox and oy
    // give its offset.
    EXPECT_EQ(trimmed->getOriginalSizeInPixels(), Size(32, 32));
    EXPECT_EQ(trimmed->getOffsetInPixels(), engine::Point(1, 2));
    // Compares pointers: both frames share one texture object instead of loading the image twice.
    EXPECT_EQ(trimmed->getTexture(), plain->getTexture());

    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheet.plist"));
    EXPECT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));  // not read again
    // The count is still 3, so the second call has logged no further skips.
    EXPECT_EQ(log.countPrefix("SpriteFrameCache: skipping frame"), 3);
}

TEST_F(SpriteFrameCacheTest, MissingFramesAndSheetsAreLoggedOnce) {
    sorvel::test::LogCapture log;
    EXPECT_EQ(cache->getSpriteFrameByName("exp_32.png"), nullptr);
    // The repeated lookup gives null again but must not add a second line, which the count of 1
    // below checks.
    EXPECT_EQ(cache->getSpriteFrameByName("exp_32.png"), nullptr);
    EXPECT_EQ(log.count("SpriteFrameCache: sprite frame not found: exp_32.png"), 1);

    EXPECT_FALSE(cache->addSpriteFramesWithFile("ball-hd.plist"));
    EXPECT_EQ(log.count("SpriteFrameCache: sprite sheet not found: ball-hd.plist"), 1);

    // The plist is still there and well formed, so only the lost image can make this load fail.
    // TearDown empties the texture cache, so no copy from an earlier test stands in for the file.
    ASSERT_TRUE(files->removeFile(folder.file("sheet.png")));
    EXPECT_FALSE(cache->addSpriteFramesWithFile("sheet.plist"));
    // Valid XML, but the top value is an array where a sheet needs a dict.
    ASSERT_TRUE(files->writeStringToFile("<plist><array/></plist>", folder.file("list.plist")));
    EXPECT_FALSE(cache->addSpriteFramesWithFile("list.plist"));
    // None of the failed loads may leave frames behind, not even the good ones described in
    // sheet.plist.
    EXPECT_EQ(cache->getCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, ASheetInASubfolderTakesTheImageBesideIt) {
    // The image is only in the sheet's folder, which is no search path.
    std::string sheet = kSheet;
    // The 9 is the length of "sheet.png". find gives the first match, which is the value of the
    // texture key, so the frames stay as they are in kSheet.
    sheet.replace(sheet.find("sheet.png"), 9, "balls.png");
    ASSERT_TRUE(std::filesystem::create_directories(folder.file("sheets")));
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(64, 32, std::vector<unsigned char>(64 * 32 * 4, 255)));
    ASSERT_TRUE(image.saveToFile(folder.file("sheets/balls.png")));
    ASSERT_TRUE(files->writeStringToFile(sheet, folder.file("sheets/balls.plist")));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/balls.plist"));
    // The same two good frames as in kSheet, since only the image name was changed.
    EXPECT_EQ(cache->getCount(), 2u);
    engine::SpriteFrame* frame = cache->getSpriteFrameByName("ball_1.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture()->getPixelWidth(), 64);
}

TEST_F(SpriteFrameCacheTest, AWholeTextureFrameCoversTheImage) {
    engine::Texture* texture = engine::TextureCache::getInstance()->addImage("sheet.png");
    // Without a rectangle the frame takes the full 64x32 of the texture.
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRectInPixels(), Rect(0, 0, 64, 32));
    EXPECT_EQ(engine::SpriteFrame::createWithTexture(nullptr), nullptr);
    // A rectangle that starts left of the image at x = -1 gives null, although its size of 4x4
    // would fit.
    EXPECT_EQ(engine::SpriteFrame::create(texture, Rect(-1, 0, 4, 4)), nullptr);
}

// Every bounds test is false for NaN, and infinite sizes make endless sprites.
TEST_F(SpriteFrameCacheTest, FramesWithNumbersNoImageCanHoldAreSkipped) {
    // Each row spoils one number of an otherwise good 8x8 frame. Besides NaN and infinity there
    // are finite values far too large, such as 1e10, a negative original size, and 1e39, which is
    // above the largest float of about 3.4e38 and so does not fit one.
    const struct {
        const char* key;
        const char* value;
    } bad[] = {
        {"x", "nan"},     {"y", "nan"},  {"w", "nan"}, {"h", "inf"},  {"ow", "1e39"}, {"oh", "nan"},
        {"ox", "-1e300"}, {"oy", "inf"}, {"ow", "-4"}, {"w", "1e10"}, {"ox", "1e9"},
    };
    std::string frames;
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        std::string entry =
            "<key>x</key><real>0</real><key>y</key><real>0</real>"
            "<key>w</key><real>8</real><key>h</key><real>8</real>";
        const std::string key = std::string("<key>") + bad[i].key + "</key>";
        const std::size_t at = entry.find(key);
        // The key must appear once, so a default is cut out before the bad value is appended. For
        // "w" the text from <key>w</key> to the end of its value goes, where 7 is the length of
        // "</real>". For "ow" nothing is found, because the search includes the opening tag, and
        // the pair is only added.
        if (at != std::string::npos) {
            entry.erase(at, entry.find("</real>", at) + 7 - at);
        }
        entry += key + "<real>" + bad[i].value + "</real>";
        frames += "<key>bad_" + std::to_string(i) + "</key><dict>" + entry + "</dict>";
    }
    // A valid frame among the bad ones shows that they are skipped one by one. Its original size
    // of 9x10 differs from its 8x8 rectangle, so the check below can tell the two apart.
    frames +=
        "<key>good</key><dict><key>x</key><real>0</real><key>y</key><real>0</real>"
        "<key>w</key><real>8</real><key>h</key><real>8</real><key>ow</key><real>9</real>"
        "<key>oh</key><real>10</real>"
        "</dict>";
    ASSERT_TRUE(files->writeStringToFile(
        "<plist><dict><key>texture</key><string>sheet.png</string><key>frames</key><dict>" +
            frames + "</dict></dict></plist>",
        folder.file("hostile.plist")));

    sorvel::test::LogCapture log;
    ASSERT_TRUE(cache->addSpriteFramesWithFile("hostile.plist"));
    EXPECT_EQ(cache->getCount(), 1u);
    // The opening quote and "bad_" tie each line to a row of the table, so all 11 rows must have
    // been refused and the good frame is not counted.
    EXPECT_EQ(log.countPrefix("SpriteFrameCache: skipping frame \"bad_"),
              static_cast<int>(std::size(bad)));
    ASSERT_NE(cache->getSpriteFrameByName("good"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("good")->getOriginalSizeInPixels(), Size(9, 10));
    // The same rule holds when a frame is created directly, without a sheet.
    EXPECT_EQ(engine::SpriteFrame::create(cache->getSpriteFrameByName("good")->getTexture(),
                                          Rect(0, 0, std::nanf(""), 4)),
              nullptr);
}

// A frame stored turned a quarter would show on its side: only an upright one is read.
TEST_F(SpriteFrameCacheTest, AFrameStoredRotatedIsRefusedWithALine) {
    // A missing key and an explicit false both mean upright. The integer 1 is refused just like
    // true, so a sheet that writes the flag as a number is not read as upright.
    const struct {
        const char* name;
        const char* rotated;  // the value of the frame's "rotated" key, none when null
        bool read;
    } cases[] = {
        {"upright", nullptr, true},
        {"marked upright", "<false/>", true},
        {"rotated", "<true/>", false},
        {"rotated as a number", "<integer>1</integer>", false},
    };
    std::string frames;
    for (const auto& c : cases) {
        frames += std::string("<key>") + c.name +
                  "</key><dict><key>x</key><integer>4</integer><key>y</key><integer>8</integer>"
                  "<key>w</key><integer>20</integer><key>h</key><integer>10</integer>" +
                  (c.rotated != nullptr ? std::string("<key>rotated</key>") + c.rotated : "") +
                  "</dict>";
    }
    ASSERT_TRUE(files->writeStringToFile(
        "<plist><dict><key>texture</key><string>sheet.png</string><key>frames</key><dict>" +
            frames + "</dict></dict></plist>",
        folder.file("turned.plist")));
    sorvel::test::LogCapture log;
    ASSERT_TRUE(cache->addSpriteFramesWithFile("turned.plist"));
    for (const auto& c : cases) {
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(c.name);
        EXPECT_EQ(frame != nullptr, c.read) << c.name;
        if (frame != nullptr) {
            // Width and height differ, so a rectangle with its sides swapped would fail here.
            EXPECT_EQ(frame->getRectInPixels(), Rect(4, 8, 20, 10)) << c.name;
        } else {
            // The line names the frame, the full path of the sheet and the reason, so a skip for
            // some other cause does not pass.
            EXPECT_EQ(log.countPrefix(std::string("SpriteFrameCache: skipping frame \"") + c.name +
                                      "\" of " + folder.file("turned.plist") + ": stored rotated"),
                      1)
                << c.name;
        }
    }
}

// Frames may lie on other textures than the sheet's first: each is cut from the one it names,
// beside the sheet; a frame whose texture is missing, outside or not a name is skipped alone.
TEST_F(SpriteFrameCacheTest, AFrameNamingItsOwnTextureIsCutFromThatOne) {
    // At 16 pixels wide against the 64 of sheet.png, the texture width alone tells which image a
    // frame was cut from.
    engine::Image second;
    ASSERT_TRUE(second.initWithRawData(16, 8, std::vector<unsigned char>(16 * 8 * 4, 255)));
    ASSERT_TRUE(second.saveToFile(folder.file("sheet-2.png")));
    // The texture argument is a piece of plist text, not a file name: empty leaves the key out,
    // and number.png can pass an integer through it.
    auto frame = [](const std::string& name, const std::string& texture) {
        return "<key>" + name + "</key><dict>" + texture +
               "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
               "<key>w</key><integer>8</integer><key>h</key><integer>8</integer></dict>";
    };
    const std::string frames =
        frame("first.png", "") +
        frame("second.png", "<key>texture</key><string>sheet-2.png</string>") +
        frame("missing.png", "<key>texture</key><string>nowhere.png</string>") +
        frame("outside.png", "<key>texture</key><string>/etc/passwd</string>") +
        frame("number.png", "<key>texture</key><integer>2</integer>");
    ASSERT_TRUE(files->writeStringToFile(
        "<plist><dict><key>texture</key><string>sheet.png</string><key>frames</key><dict>" +
            frames + "</dict></dict></plist>",
        folder.file("pages.plist")));
    sorvel::test::LogCapture log;
    ASSERT_TRUE(cache->addSpriteFramesWithFile("pages.plist"));
    engine::SpriteFrame* first = cache->getSpriteFrameByName("first.png");
    engine::SpriteFrame* secondFrame = cache->getSpriteFrameByName("second.png");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(secondFrame, nullptr);
    EXPECT_EQ(first->getTexture()->getPixelWidth(), 64);
    EXPECT_EQ(secondFrame->getTexture()->getPixelWidth(), 16);
    // Only first.png and second.png remain. The three others cost neither the sheet nor their
    // neighbours.
    EXPECT_EQ(cache->getCount(), 2u);
    for (const char* skipped : {"missing.png", "outside.png", "number.png"}) {
        EXPECT_EQ(log.count(std::string("SpriteFrameCache: skipping frame \"") + skipped +
                            "\" of " + folder.file("pages.plist")),
                  1)
            << skipped;
    }
}

TEST_F(SpriteFrameCacheTest, ATextureNamedOutsideTheResourcesIsRefused) {
    // Two absolute paths and one that climbs out of the root with "..". The frames dict is empty,
    // so the texture name is the only thing in question.
    for (const char* texture :
         {"/dev/zero", "/etc/passwd", "../../../../../../proc/self/pagemap"}) {
        // One name serves every round, which also shows that a refused sheet is not remembered as
        // loaded: a later round must fail and log again.
        const std::string name = "outside.plist";
        ASSERT_TRUE(files->writeStringToFile(
            std::string("<plist><dict><key>texture</key><string>") + texture +
                "</string><key>frames</key><dict/></dict></plist>",
            folder.file(name)));
        // Created inside the loop so that each round counts its own lines.
        sorvel::test::LogCapture log;
        EXPECT_FALSE(cache->addSpriteFramesWithFile(name)) << texture;
        // The refusal has to come from the file layer, which tells it apart from a file that is
        // simply not found.
        EXPECT_EQ(log.countPrefix("FileUtils: refusing"), 1) << texture;
    }
}

}  // namespace
