/*
 * Loads a small bitmap font written by the fixture and checks its parsed metrics, its text layout
 * and its handling of broken input. Each test starts from a font description and a page image on
 * disk, which BitmapFont::get finds through the resource root. Expected sizes and positions follow
 * from the numbers in kFont, so changing a glyph there changes the sums below. Fonts, textures,
 * the resource root and the record of messages already logged are shared by the process, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/media/BitmapFont.h"
#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"
#include "headless/TemporaryFolder.h"
#include "support/LogCapture.h"

namespace {

using engine::BitmapFont;
using engine::Rect;
using engine::Size;

// Two glyphs and a space on one 64 x 32 page; "A" then "B" kerns by -2.
constexpr const char* kFont =
    "info face=\"Load Time\" size=20 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0\r\n"
    "common lineHeight=24 base=19 scaleW=64 scaleH=32 pages=1 packed=0\r\n"
    "page id=0 file=\"time font.png\"\r\n"
    "chars count=4\r\n"
    "char id=65   x=0    y=0    width=10   height=16   xoffset=1   yoffset=3   xadvance=12  "
    "page=0  chnl=15\r\n"
    "char id=66   x=10   y=0    width=11   height=16   xoffset=0   yoffset=3   xadvance=12  "
    "page=0  chnl=15\r\n"
    "char id=32   x=0    y=0    width=0    height=0    xoffset=0   yoffset=0   xadvance=6   "
    "page=0  chnl=15\r\n"
    "char id=67   x=oops y=0    width=11   height=16   xoffset=0   yoffset=3   xadvance=12\r\n"
    "char id=68   x=0    y=0    width=4    height=4    xoffset=0   yoffset=0   xadvance=5 "
    "page=3\r\n"
    "kernings count=1\r\n"
    "kerning first=65  second=66  amount=-2\r\n";

class BitmapFontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The resource root belongs to the shared FileUtils. It is remembered here so that
        // TearDown can hand it back to whichever test runs next.
        savedRoot = engine::FileUtils::getInstance()->getResourceRoot();
        engine::FileUtils::getInstance()->setResourceRoot(folder.path());
        // Some messages are logged once per process. Without this reset, one already logged by an
        // earlier test would be missing from the counts here.
        engine::resetLogOnce();
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
            kFont, folder.file("load-time-font.fnt")));
        engine::Image page;
        // A page of 64 * 32 pixels at 4 bytes each, all 255, which is opaque white. The size
        // matches scaleW and scaleH in kFont.
        ASSERT_TRUE(page.initWithRawData(64, 32, std::vector<unsigned char>(64 * 32 * 4, 255)));
        ASSERT_TRUE(page.saveToFile(folder.file("time font.png")));
    }
    // The caches and the pool outlive the test. A font or texture left in them would stem from
    // this test's folder, while the next test writes files of the same names into its own.
    void TearDown() override {
        BitmapFont::purgeCache();
        engine::TextureCache::getInstance()->removeAll();
        engine::AutoreleasePool::current().drain();
        engine::FileUtils::getInstance()->setResourceRoot(savedRoot);
    }

    engine::headless::TemporaryFolder folder{false};
    std::string savedRoot;
};

TEST_F(BitmapFontTest, ParsesCommonPagesCharsAndKernings) {
    sorvel::test::LogCapture log;
    BitmapFont* font = BitmapFont::get("load-time-font.fnt");
    ASSERT_NE(font, nullptr);
    // The same pointer comes back, so the second call is answered from the cache and the file is
    // not parsed again.
    EXPECT_EQ(BitmapFont::get("load-time-font.fnt"), font);
    EXPECT_EQ(font->getLineHeight(), 24);
    EXPECT_EQ(font->getBase(), 19);
    EXPECT_EQ(font->getPageSize(), Size(64, 32));
    // The font names its page without a folder, and the result is a full path beside the .fnt
    // file. The blank in the name also requires the quotes to be honoured.
    EXPECT_EQ(font->getPageFiles(), std::vector<std::string>{folder.file("time font.png")});
    ASSERT_NE(font->getPageTexture(0), nullptr);
    EXPECT_EQ(font->getPageTexture(0)->getPixelWidth(), 64);
    EXPECT_EQ(font->getPageTexture(1), nullptr);

    const BitmapFont::Glyph* b = font->getGlyph(U'B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->source, Rect(10, 0, 11, 16));
    EXPECT_EQ(b->xAdvance, 12);
    EXPECT_EQ(font->getKerning(U'A', U'B'), -2);
    // Kerning depends on the order of the pair. The file gives a value for A followed by B, and a
    // pair without an entry counts as 0.
    EXPECT_EQ(font->getKerning(U'B', U'A'), 0);
    // A bad number and a page the font lacks: both lines are dropped, with one report.
    EXPECT_EQ(font->getGlyph(U'C'), nullptr);
    EXPECT_EQ(font->getGlyph(U'D'), nullptr);
    EXPECT_EQ(
        log.count("BitmapFont: " + folder.file("load-time-font.fnt") + ": skipped 2 broken lines"),
        1);
}

TEST_F(BitmapFontTest, MeasureAndLayoutAgree) {
    BitmapFont* font = BitmapFont::get("load-time-font.fnt");
    ASSERT_NE(font, nullptr);
    // Width is the sum of the advances plus the kerning between neighbours, and height is
    // lineHeight for each line.
    EXPECT_EQ(font->measure("AB"), Size(22, 24));  // 12 - 2 + 12
    EXPECT_EQ(font->measure("BA"), Size(24, 24));
    // The first line is the wider one with 12 + 6 + 12 = 30. The space parts A from B, so their
    // kerning of -2 does not apply. Two lines give 2 * 24 = 48.
    EXPECT_EQ(font->measure("A B\nA"), Size(30, 48));
    EXPECT_EQ(font->measure(""), Size());

    const auto quads = font->layout("AB\nA", engine::TextHAlignment::Center);
    ASSERT_EQ(quads.size(), 3u);
    // A quad starts at the pen position plus the glyph's offsets. A has its pen at 0 and offsets 1
    // and 3. After it the pen stands at 12 - 2 = 10, where B is drawn with an x offset of 0. The
    // newline yields no quad, hence three in all.
    EXPECT_EQ(quads[0].destination, Rect(1, 3, 10, 16));
    EXPECT_EQ(quads[1].destination, Rect(10, 3, 11, 16));
    EXPECT_EQ(quads[1].source, Rect(10, 0, 11, 16));
    // The second line (12 wide) is centred in 22.
    EXPECT_EQ(quads[2].destination, Rect(5 + 1, 24 + 3, 10, 16));
    const auto right = font->layout("AB\nA", engine::TextHAlignment::Right);
    // Aligned right, the 12 wide line starts at 22 - 12 = 10, and A adds its x offset of 1.
    EXPECT_EQ(right[2].destination.origin.x, 10 + 1);
}

TEST_F(BitmapFontTest, MissingGlyphsAreSkippedAndMissingFontsLoggedOnce) {
    sorvel::test::LogCapture log;
    BitmapFont* font = BitmapFont::get("load-time-font.fnt");
    ASSERT_NE(font, nullptr);
    // Z is not in the font and adds no width, so only the 12 of A remains. It occurs twice but is
    // reported once.
    EXPECT_EQ(font->measure("AZZ").width, 12);
    EXPECT_EQ(log.countPrefix("BitmapFont: " + folder.file("load-time-font.fnt") +
                              " has no glyph for U+005A"),
              1);

    EXPECT_EQ(BitmapFont::get("absent.fnt"), nullptr);
    EXPECT_EQ(BitmapFont::get("absent.fnt"), nullptr);
    EXPECT_EQ(log.count("BitmapFont: font not found: absent.fnt"), 1);

    // The description has a valid glyph but no common line, so there is no line height to lay text
    // out with and no font is returned. A line height of 0 below is refused in the same way.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
        "info face=x\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n", folder.file("bad.fnt")));
    EXPECT_EQ(BitmapFont::get("bad.fnt"), nullptr);
    EXPECT_EQ(BitmapFont::createWithDescription("common lineHeight=0", ""), nullptr);
}

// A page file is a name from inside the font; it may not send the game to a device or to any
// file of the machine.
TEST_F(BitmapFontTest, PagesNamedOutsideTheResourcesAreRefused) {
    for (const char* page : {"/dev/zero", "/dev/stdin", "../../../../../../../proc/self/pagemap"}) {
        const std::string description = std::string("common lineHeight=24 base=19 pages=1\n") +
                                        "page id=0 file=\"" + page + "\"\n" +
                                        "char id=65 x=0 y=0 width=4 height=4 xadvance=5 page=0\n";
        sorvel::test::LogCapture log;
        // The folder passed here is the one page names are relative to, so the "../" entry tries
        // to climb out of it while the other two ignore it.
        BitmapFont* font = BitmapFont::createWithDescription(description, folder.path() + "/");
        ASSERT_NE(font, nullptr) << page;
        EXPECT_EQ(log.countPrefix("FileUtils: refusing"), 1) << page;
        EXPECT_EQ(font->getPageTexture(0), nullptr) << page;
        // The font itself is still created. It merely lacks the page, and a glyph that needs that
        // page is dropped with it.
        EXPECT_EQ(font->getGlyph(U'A'), nullptr) << page;
    }
}

}  // namespace
