/*
 * Checks how labels are measured, laid out and drawn, both with a TrueType font and with the glyph
 * pictures of a bitmap font. The fixture writes a digit font with round advances, so expected
 * sizes and rectangles can be worked out by hand. A test creates a label, changes its text, font
 * or alignment, and reads the result from the content size, the glyph list or the quads a visit
 * collects. The content scale and the texture cache are shared, so a test that depends on the
 * scale sets it before creating its label.
 */
#include <string>

#include "engine/media/BitmapFont.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextNode.h"
#include "support/WidgetFixture.h"

namespace {

using engine::BitmapFontLabel;
using engine::Label;
using engine::Rect;
using engine::Size;
using engine::TextHAlignment;
using sorvel::test::kDejaVu;

// Glyphs "0".."2" 10 px wide advancing 12, a space advancing 6, line height 20; on one page.
constexpr const char* kFont =
    "info face=\"Digits\" size=18\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\n"
    "page id=0 file=\"digits.png\"\n"
    "char id=48 x=0  y=0 width=10 height=16 xoffset=1 yoffset=2 xadvance=12 page=0\n"
    "char id=49 x=10 y=0 width=10 height=16 xoffset=1 yoffset=2 xadvance=12 page=0\n"
    "char id=50 x=20 y=0 width=10 height=16 xoffset=1 yoffset=2 xadvance=12 page=0\n"
    "char id=32 x=0  y=0 width=0  height=0  xoffset=0 yoffset=0 xadvance=6  page=0\n";

class LabelTest : public sorvel::test::WidgetFixture {
  protected:
    void SetUp() override {
        // Skipping here keeps the body of the test from running, bitmap font tests included.
        if (!sorvel::test::hasDejaVu()) {
            GTEST_SKIP() << "DejaVu fonts are not installed";
        }
        writeText("digits.fnt", kFont);
        writeImage("digits.png", 64, 32);
    }

    static std::vector<engine::Quad> quadsOf(engine::Node* node) {
        std::vector<engine::Quad> quads;
        node->visit(quads, engine::AffineTransform::identity());
        return quads;
    }
};

TEST_F(LabelTest, TrueTypeLabelsMeasureLikeTheFontAtTheContentScale) {
    for (const float contentScale : {1.0f, 2.0f}) {
        director()->setContentScaleFactor(contentScale);
        // An 18 point label at scale 2 uses the font at 36 pixels, and its measurements are halved
        // to return to points.
        engine::TrueTypeFont* font = engine::TrueTypeFont::get(kDejaVu, 18 * contentScale);
        ASSERT_NE(font, nullptr);
        Label* label = Label::create("0", kDejaVu, 18);
        ASSERT_NE(label, nullptr);
        float previousWidth = 0;
        for (const std::string text : {"0", "10", "1000", "1000000"}) {
            label->setString(text);
            EXPECT_EQ(label->getString(), text);
            EXPECT_EQ(label->getContentSize(), font->measure(text) / contentScale) << text;
            EXPECT_GT(label->getContentSize().width, previousWidth) << text;
            previousWidth = label->getContentSize().width;
        }
        const auto quads = quadsOf(label);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].rect.size.width, label->getContentSize().width, 1.0f);
        EXPECT_NE(quads[0].texture, nullptr);
    }
}

TEST_F(LabelTest, MissingFontsAreLoggedOnceAndYieldNull) {
    EXPECT_EQ(Label::create("x", "arial.ttf", 18), nullptr);
    EXPECT_EQ(Label::create("x", "arial.ttf", 18), nullptr);
    EXPECT_EQ(BitmapFontLabel::create("x", "missing.fnt"), nullptr);
    EXPECT_EQ(BitmapFontLabel::create("x", "missing.fnt"), nullptr);
    EXPECT_EQ(log.countPrefix("TrueTypeFont: font not found: arial.ttf"), 1);
    EXPECT_EQ(log.countPrefix("BitmapFont: font not found: missing.fnt"), 1);

    Label* label = Label::create("kept", kDejaVu, 18);
    ASSERT_NE(label, nullptr);
    const Size size = label->getContentSize();
    // A font that can't be loaded changes nothing: file and size stay as they were.
    EXPECT_FALSE(label->setFont("arial.ttf", 30));
    EXPECT_EQ(label->getFontFile(), kDejaVu);
    EXPECT_EQ(label->getContentSize(), size);
}

TEST_F(LabelTest, BitmapLabelsPlaceGlyphsInPointsFromTheFontPixels) {
    director()->setContentScaleFactor(2.0f);
    BitmapFontLabel* label = BitmapFontLabel::create("10", "digits.fnt");
    ASSERT_NE(label, nullptr);
    // Two advances of 12 pixels by the line height of 20, halved.
    EXPECT_EQ(label->getContentSize(), Size(12, 10));
    // Texture rectangles stay in pixels; digit 1 starts at x = 10 on the page. In points, the
    // first x is the xoffset of 1 halved, y is 1 because 20 - 2 - 16 leaves 2 pixels below the
    // glyph, and the second x is (12 + 1) / 2 = 6.5.
    const auto quads = quadsOf(label);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].textureRect, Rect(10, 0, 10, 16));
    EXPECT_EQ(quads[0].rect, Rect(0.5f, 1, 5, 8));
    EXPECT_EQ(quads[1].rect, Rect(6.5f, 1, 5, 8));
    EXPECT_EQ(quads[0].texture,
              engine::TextureCache::getInstance()->getTextureForKey("digits.png"));

    label->setString("2");
    EXPECT_EQ(label->getContentSize(), Size(6, 10));
    // The offset moves the place on the page in pixels, unscaled: 20 + 3 = 23 and 0 + 4 = 4.
    label->setImageOffset(engine::Point(3, 4));
    EXPECT_EQ(quadsOf(label)[0].textureRect, Rect(23, 4, 10, 16));
}

TEST_F(LabelTest, BitmapLabelsWrapAtSpacesAndAlignWithinTheWidth) {
    // The spare 40 - 24 = 16 px go right of the line, half to each side, or left of it; the
    // xoffset of 1 is added, giving 1, 8 + 1 and 16 + 1.
    struct Case {
        TextHAlignment alignment;
        float firstGlyphX;
    };
    // "00 11 22" in 40 px: "00 11" needs 54, so each pair gets a line of 24 px; the first glyph's
    // ink starts 1 px into its line.
    for (const Case& c : {Case{TextHAlignment::Left, 1}, Case{TextHAlignment::Center, 9},
                          Case{TextHAlignment::Right, 17}}) {
        BitmapFontLabel* label = BitmapFontLabel::create("00 11 22", "digits.fnt", 40, c.alignment);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), Size(40, 60));
        const auto& glyphs = label->getGlyphs();
        // Spaces yield no glyph, so index 4 is the first digit of the third line, two line heights
        // on; y grows downwards here.
        ASSERT_EQ(glyphs.size(), 6u);
        EXPECT_EQ(glyphs[0].destination.origin.x, c.firstGlyphX);
        EXPECT_EQ(glyphs[4].destination.origin.y, glyphs[0].destination.origin.y + 40);
    }
    // A line exactly as wide as the label stays one line; a pixel less wraps it.
    const float width = engine::BitmapFont::get("digits.fnt")->measure("00 11").width;
    struct Fit {
        float width;
        float height;
    };
    // The width is 54 (24 + 6 + 24), so the second case offers 53 and needs two lines of 20.
    for (const Fit& fit : {Fit{width, 20}, Fit{width - 1, 40}}) {
        BitmapFontLabel* label = BitmapFontLabel::create("00 11", "digits.fnt", fit.width);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize().height, fit.height) << fit.width;
    }
}

TEST_F(LabelTest, BitmapLabelsLookTheirPageUpWhenTheTextChangesNotWhenTheyDraw) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    BitmapFontLabel* label = BitmapFontLabel::create("10", "digits.fnt");
    ASSERT_NE(label, nullptr);
    engine::Texture* page = textures->getTextureForKey("digits.png");
    ASSERT_NE(page, nullptr);
    // With the cache emptied, drawing neither loads the page again nor loses it.
    textures->removeAll();
    const auto quads = quadsOf(label);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].texture, page);
    EXPECT_EQ(quads[1].texture, page);
    EXPECT_EQ(textures->getCount(), 0u);
    // A new text looks the page up again, which refills the cache. The result is compared with the
    // cache's entry, not with `page`, since a reload may give another object.
    label->setString("2");
    EXPECT_EQ(textures->getCount(), 1u);
    EXPECT_EQ(quadsOf(label)[0].texture, textures->getTextureForKey("digits.png"));
}

TEST_F(LabelTest, BothKindsOfLabelTakeTextAndAlignmentThroughTheTextBase) {
    engine::TextNode* const labels[] = {Label::create("0", kDejaVu, 18),
                                        BitmapFontLabel::create("0", "digits.fnt")};
    // Growing from one digit to two must widen the label for either font, even when called through
    // the base pointer.
    for (engine::TextNode* text : labels) {
        ASSERT_NE(text, nullptr);
        const Size before = text->getContentSize();
        text->setString("10");
        text->setAlignment(TextHAlignment::Right);
        EXPECT_EQ(text->getString(), "10");
        EXPECT_EQ(text->getAlignment(), TextHAlignment::Right);
        EXPECT_GT(text->getContentSize().width, before.width);
    }
}

}  // namespace
