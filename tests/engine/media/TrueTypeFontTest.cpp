#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/media/TrueTypeFont.h"
#include "headless/TemporaryFolder.h"
#include "support/LogCapture.h"
#include "support/TestFonts.h"

namespace {

using engine::TrueTypeFont;

using sorvel::test::kDejaVu;

class TrueTypeFontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!sorvel::test::hasDejaVu()) {
            GTEST_SKIP() << "DejaVu fonts are not installed";
        }
        engine::resetLogOnce();
    }
    void TearDown() override {
        TrueTypeFont::purgeCache();
        engine::AutoreleasePool::current().drain();
    }
};

TEST_F(TrueTypeFontTest, WiderTextIsWiderAndSizesScale) {
    TrueTypeFont* small = TrueTypeFont::get(kDejaVu, 16);
    TrueTypeFont* large = TrueTypeFont::get(kDejaVu, 32);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(TrueTypeFont::get(kDejaVu, 16), small);

    EXPECT_LT(small->measure("iii").width, small->measure("WWW").width);
    EXPECT_LT(small->measure("Score").width, small->measure("Score: 1200").width);

    // Hinting rounds each advance to a pixel, so allow a pixel a glyph.
    const std::string text = "Hello, Sorvel";
    EXPECT_NEAR(large->measure(text).width, 2 * small->measure(text).width, text.size());
    EXPECT_NEAR(large->getLineHeight(), 2 * small->getLineHeight(), 2.0);
    // DejaVu Sans: line height is about 1.16 em.
    EXPECT_NEAR(large->getLineHeight(), 32 * 1.164, 2.0);
}

TEST_F(TrueTypeFontTest, LinesStackAndTheWidestLineCounts) {
    TrueTypeFont* font = TrueTypeFont::get(kDejaVu, 20);
    ASSERT_NE(font, nullptr);
    const engine::Size one = font->measure("long line here");
    const engine::Size two = font->measure("short\nlong line here");
    EXPECT_EQ(one.height, font->getLineHeight());
    EXPECT_EQ(two.height, 2 * font->getLineHeight());
    EXPECT_EQ(two.width, one.width);
    EXPECT_EQ(font->measure(""), engine::Size());
    EXPECT_GT(font->measure("Ünïcödé \xFF").width, 0);  // malformed bytes are no stop
}

TEST_F(TrueTypeFontTest, RasterisedTextHasTheMeasuredSizeAndFollowsTheAlignment) {
    TrueTypeFont* font = TrueTypeFont::get(kDejaVu, 24);
    ASSERT_NE(font, nullptr);
    const std::string text = "WWWWWW\nl";
    const engine::Size size = font->measure(text);
    auto inkColumns = [&](engine::TextHAlignment alignment) {
        const engine::Image image = font->rasterize(text, alignment);
        EXPECT_EQ(image.getWidth(), static_cast<int>(std::ceil(size.width)));
        EXPECT_EQ(image.getHeight(), static_cast<int>(std::ceil(size.height)));
        // Where the second line's ink is: first and last inked column.
        int first = -1, last = -1;
        const int top = static_cast<int>(font->getLineHeight());
        for (int x = 0; x < image.getWidth(); ++x) {
            for (int y = top; y < image.getHeight(); ++y) {
                if (image.getPixel(x, y)[3] > 128) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
        }
        EXPECT_EQ(image.getPixel(0, 0)[0], 255);  // white, coverage in alpha
        return std::pair<int, int>(first, last);
    };
    const auto left = inkColumns(engine::TextHAlignment::Left);
    const auto center = inkColumns(engine::TextHAlignment::Center);
    const auto right = inkColumns(engine::TextHAlignment::Right);
    ASSERT_GE(left.first, 0);
    EXPECT_LT(left.first, 6);
    EXPECT_NEAR((center.first + center.second) / 2.0, size.width / 2, 4);
    EXPECT_GT(right.second, size.width - 6);
    EXPECT_FALSE(font->rasterize("").isValid());
}

TEST_F(TrueTypeFontTest, MissingOrBrokenFontsGiveNullOnce) {
    engine::headless::TemporaryFolder folder(false);
    ASSERT_TRUE(
        engine::FileUtils::getInstance()->writeStringToFile("not a font", folder.file("fake.ttf")));
    sorvel::test::LogCapture log;
    EXPECT_EQ(TrueTypeFont::get("arial.ttf", 18), nullptr);
    EXPECT_EQ(TrueTypeFont::get("arial.ttf", 18), nullptr);
    EXPECT_EQ(log.count("TrueTypeFont: font not found: arial.ttf"), 1);
    EXPECT_EQ(TrueTypeFont::get(folder.file("fake.ttf"), 18), nullptr);
    EXPECT_EQ(TrueTypeFont::get(kDejaVu, 0), nullptr);
}

// DejaVu Sans with some of its metrics rewritten, the way a broken or hostile font file would
// carry them (FreeType checks no table checksums).
class PatchedFont {
  public:
    PatchedFont() {
        const auto data = engine::FileUtils::getInstance()->getDataFromFile(kDejaVu);
        if (data) {
            bytes_ = *data;
        }
    }
    bool isValid() const { return bytes_.size() > 12; }
    // Offset of a table, 0 when the font has none.
    std::size_t table(const char* tag) const {
        const std::size_t count = read16(4);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t entry = 12 + 16 * i;
            if (std::memcmp(&bytes_[entry], tag, 4) == 0) {
                return read32(entry + 8);
            }
        }
        return 0;
    }
    std::size_t read16(std::size_t at) const { return (bytes_[at] << 8) | bytes_[at + 1]; }
    std::size_t read32(std::size_t at) const { return (read16(at) << 16) | read16(at + 2); }
    void write16(std::size_t at, int value) {
        bytes_[at] = static_cast<unsigned char>((value >> 8) & 0xFF);
        bytes_[at + 1] = static_cast<unsigned char>(value & 0xFF);
    }
    // Line metrics of hhea and OS/2 (ascender, descender, gap), in font units.
    void setLineMetrics(int ascender, int descender, int gap) {
        const std::size_t hhea = table("hhea");
        write16(hhea + 4, ascender);
        write16(hhea + 6, descender);
        write16(hhea + 8, gap);
        if (const std::size_t os2 = table("OS/2")) {
            write16(os2 + 68, ascender);
            write16(os2 + 70, descender);
            write16(os2 + 72, gap);
            write16(os2 + 74, ascender);
            write16(os2 + 76, -descender);
        }
    }
    void setUnitsPerEm(int units) { write16(table("head") + 18, units); }
    std::string save(const engine::headless::TemporaryFolder& folder, const std::string& name) {
        const std::string path = folder.file(name);
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(bytes_, path));
        return path;
    }

  private:
    std::vector<unsigned char> bytes_;
};

// Glyph outlines 32 times the em (an em of 64 units for outlines drawn in 2048): at 18 pixels
// FreeType would render glyphs hundreds of pixels wide, each copied for every character.
TEST_F(TrueTypeFontTest, GlyphsFarLargerThanTheSizeAreSkipped) {
    engine::headless::TemporaryFolder folder(false);
    PatchedFont patched;
    ASSERT_TRUE(patched.isValid());
    patched.setUnitsPerEm(64);
    patched.setLineMetrics(60, -15, 0);  // lines stay sane
    const std::string path = patched.save(folder, "giant-glyphs.ttf");

    sorvel::test::LogCapture log;
    TrueTypeFont* font = TrueTypeFont::get(path, 18);
    ASSERT_NE(font, nullptr);
    const float limit = 2 * (8 * 18 + 8);  // two characters of at most 8 ems each
    EXPECT_LE(font->measure("Ag").width, limit);
    const engine::Image image = font->rasterize("Ag");
    EXPECT_LE(image.getWidth(), limit);
    EXPECT_GE(log.countPrefix("TrueTypeFont: skipping the glyph"), 1);
}

// Line height and advances of thousands of pixels for an 18-pixel request made every label's
// canvas a gigabyte; such a font is refused at that size.
TEST_F(TrueTypeFontTest, AFontWhoseLinesAreFarTallerThanItsSizeIsRefused) {
    engine::headless::TemporaryFolder folder(false);
    PatchedFont patched;
    ASSERT_TRUE(patched.isValid());
    patched.setUnitsPerEm(64);
    patched.setLineMetrics(20000, -100, 0);
    const std::string path = patched.save(folder, "tall-lines.ttf");

    sorvel::test::LogCapture log;
    TrueTypeFont* font = TrueTypeFont::get(path, 18);
    if (font != nullptr) {
        const engine::Size size = font->measure("Ag1\nSo");
        EXPECT_LE(size.height, 2 * (8 * 18 + 8));
        EXPECT_LE(size.width, 3 * (8 * 18 + 8));
    }
    EXPECT_EQ(font, nullptr);
    EXPECT_GE(log.countPrefix("TrueTypeFont: refusing a line height"), 1);
}

// A label of a new size every time (an animated title, a hostile scene file) must not keep a
// font for every size for the rest of the run; the recently used and those still in use stay.
TEST_F(TrueTypeFontTest, TheCacheKeepsABoundedNumberOfSizes) {
    TrueTypeFont* held = TrueTypeFont::get(kDejaVu, 11.5f);
    ASSERT_NE(held, nullptr);
    held->retain();  // as a label does
    TrueTypeFont* recent = nullptr;
    for (int i = 0; i < 500; ++i) {
        ASSERT_NE(TrueTypeFont::get(kDejaVu, 12.0f + static_cast<float>(i) * 0.25f), nullptr);
        recent = TrueTypeFont::get(kDejaVu, 30.0f);
        EXPECT_LE(TrueTypeFont::cachedFontCount(), TrueTypeFont::kCachedFonts);
    }
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(TrueTypeFont::get(kDejaVu, 30.0f), recent);
    // Evicted from the cache, yet alive for its holder.
    EXPECT_GT(held->measure("Score").width, 0.0f);
    held->release();
}

}  // namespace
