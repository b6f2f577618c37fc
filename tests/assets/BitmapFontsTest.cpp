/*
 * Checks the game's bitmap fonts against sample texts of the labels that use them: each character
 * needs a glyph that advances and lies inside the page picture, score digits must fit a given
 * width, and digits must share one advance. The table kFonts pairs a font file with the function
 * that builds its samples, and two of the tests walk through it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "GeneratedTree.h"
#include "engine/base/Utf8.h"
#include "engine/media/BitmapFont.h"
#include "utils/Utils.h"

namespace {

using sorvel::test::GeneratedTree;

// Texts as the game writes them into each font's labels.
std::vector<std::string> numbers() {
    // INT_MIN is what brings in the minus sign.
    return {"0", "1234567890", std::to_string(INT_MAX), std::to_string(INT_MIN)};
}

std::vector<std::string> clockTimes() {
    std::vector<std::string> texts = numbers();
    char text[32];
    // The width in %02d is a minimum, so 100 hours gives "100:59:59" and the colon joins the
    // characters to check.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", 100, 59, 59);
    texts.push_back(text);
    return texts;
}

// A slot's label: hours and minutes played, then the save's date.
std::vector<std::string> slotLabels() {
    std::vector<std::string> texts;
    // Each month occurs once, so a date format that writes month names has all twelve checked.
    for (int month = 0; month < 12; ++month) {
        std::tm date{};
        date.tm_mday = 10 + month;
        date.tm_mon = month;
        // tm_year counts from 1900, so the years run from 2026 to 2037.
        date.tm_year = 126 + month;
        char text[64];
        // 3725 / 3600 is 1 in whole numbers, so the labels run from "1:00" for month 0 to "12:55"
        // for month 11.
        std::snprintf(text, sizeof text, "%d:%02d %s", 3725 / 3600 + month, month * 5,
                      Utils::getDateString(date).c_str());
        texts.push_back(text);
    }
    return texts;
}

struct FontCase {
    const char* file;
    std::vector<std::string> (*texts)();
};

const FontCase kFonts[] = {
    {"score-font.fnt", numbers},
    {"best-font.fnt", numbers},
    {"counter-font.fnt", clockTimes},
    {"load-time-font.fnt", slotLabels},
};

using BitmapFonts = GeneratedTree;

TEST_F(BitmapFonts, ParseAndCoverEveryCharacterTheirLabelsShow) {
    for (const FontCase& font : kFonts) {
        SCOPED_TRACE(font.file);
        const engine::BitmapFont* parsed = engine::BitmapFont::get(font.file);
        ASSERT_NE(parsed, nullptr);
        const engine::Texture* page = parsed->getPageTexture(0);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(parsed->getPageSize(), page->getPixelSize());
        for (const std::string& text : font.texts()) {
            for (char32_t c : engine::utf8::decode(text)) {
                const engine::BitmapFont::Glyph* glyph = parsed->getGlyph(c);
                // An assert, because the checks below read through the pointer.
                ASSERT_NE(glyph, nullptr)
                    << "U+" << std::hex << static_cast<unsigned>(c) << " in \"" << text << "\"";
                EXPECT_GT(glyph->xAdvance, 0);
                EXPECT_LE(glyph->source.getMaxX(), page->getPixelWidth());
                EXPECT_LE(glyph->source.getMaxY(), page->getPixelHeight());
                // A space must advance but may have an empty picture.
                if (c != U' ') {
                    EXPECT_GT(glyph->source.size.width, 0);
                }
            }
        }
    }
}

// At the scale the game gives the score label, eight digits stay narrower than the width at
// which the game would rescale the label.
TEST_F(BitmapFonts, EightScoreDigitsFitBeforeTheLabelIsRescaled) {
    const engine::BitmapFont* score = engine::BitmapFont::get("score-font.fnt");
    ASSERT_NE(score, nullptr);
    // Halving applies the label's scale to the measured width.
    const float points = score->measure("88888888").width / 2;
    EXPECT_LT(points, 520);
    // Nine digits must reach 520, which bounds the font's size from below as the line above does
    // from above.
    EXPECT_GE(score->measure("888888888").width / 2, 520) << "the font is not needlessly small";
}

// Digits share one advance, so a counting number does not wobble.
TEST_F(BitmapFonts, DigitsAreTabular) {
    for (const FontCase& font : kFonts) {
        const engine::BitmapFont* parsed = engine::BitmapFont::get(font.file);
        ASSERT_NE(parsed, nullptr);
        for (char32_t c = U'1'; c <= U'9'; ++c) {
            EXPECT_EQ(parsed->getGlyph(c)->xAdvance, parsed->getGlyph(U'0')->xAdvance) << font.file;
        }
    }
}

}  // namespace
