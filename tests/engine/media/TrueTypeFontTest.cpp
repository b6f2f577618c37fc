#include <gtest/gtest.h>

#include <cmath>

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TrueTypeFont.h"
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

}  // namespace
