/*
 * Table-driven checks of the static functions of Languages: choosing a language from a list of
 * wishes, stepping through the known codes, and writing dates and numbers. A table row pairs an
 * input with the exact text wanted, and a failing row is named by its first wish or its code. The
 * tests share no state, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "utils/Languages.h"

namespace {

TEST(LanguagesTest, TheSystemsWishPicksTheClosestLanguageOrEnglish) {
    struct Case {
        std::vector<std::string> wishes;
        std::string expected;
    };
    // The first usable wish wins: "ja-JP", "tr-TR", "fr" gives "tr", because Japanese is skipped
    // and French comes too late. A region without its own entry falls back on the language, so
    // pt_PT gives pt_BR.
    const Case cases[] = {
        {{"de_DE.UTF-8"}, "de"},
        {{"de-AT"}, "de"},
        {{"pt-BR"}, "pt_BR"},
        {{"pt_PT.UTF-8"}, "pt_BR"},
        {{"PT_br"}, "pt_BR"},
        {{"uk_UA.UTF-8@euro"}, "uk"},
        {{"C", "POSIX", "C.UTF-8", "ru_RU.UTF-8"}, "ru"},
        {{"ja-JP", "tr-TR", "fr"}, "tr"},
        {{"ja-JP", "zh"}, "en"},
        {{"en-US", "de"}, "en"},
        {{""}, "en"},
        {{}, "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Languages::match(c.wishes), c.expected)
            << (c.wishes.empty() ? "(none)" : c.wishes.front());
    }
}

TEST(LanguagesTest, TheSwitchVisitsEveryLanguageOnceAndComesBack) {
    std::set<std::string> seen;
    std::string code = "en";
    // One step per language must end where it began. A shorter cycle would meet a code twice and
    // fail the insert.
    for (std::size_t i = 0; i < Languages::all().size(); ++i) {
        EXPECT_TRUE(seen.insert(code).second) << code;
        EXPECT_TRUE(Languages::isKnown(code));
        EXPECT_NE(Languages::nameOf(code), code);
        code = Languages::next(code);
    }
    EXPECT_EQ(code, "en");
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(Languages::next("xx"), "en");
    EXPECT_FALSE(Languages::isKnown("xx"));
}

TEST(LanguagesTest, DatesAndNumbersAreWrittenTheLanguagesWay) {
    struct Case {
        const char* code;
        const char* date;
        const char* big;
    };
    const Case cases[] = {
        {"en", "05/03/2016", "1234567"},   {"de", "05.03.2016", "1.234.567"},
        {"fr", "05/03/2016", "1 234 567"}, {"es", "05/03/2016", "1.234.567"},
        {"it", "05/03/2016", "1.234.567"}, {"pt_BR", "05/03/2016", "1.234.567"},
        {"pl", "05.03.2016", "1 234 567"}, {"ru", "05.03.2016", "1 234 567"},
        {"uk", "05.03.2016", "1 234 567"}, {"tr", "05.03.2016", "1.234.567"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Languages::formatDate("05/03/2016", c.code), c.date) << c.code;
        EXPECT_EQ(Languages::formatNumber(1234567, c.code), c.big) << c.code;
        // Four digits stay ungrouped even where longer numbers get separators.
        EXPECT_EQ(Languages::formatNumber(9999, c.code), "9999") << c.code;
        EXPECT_EQ(Languages::formatNumber(-12345, c.code).front(), '-') << c.code;
    }
    // What is not a stored date is left alone.
    EXPECT_EQ(Languages::formatDate("5/3/2016", "de"), "5/3/2016");
    EXPECT_EQ(Languages::formatDate("", "de"), "");
    // The smallest 64-bit value has no positive twin, so a formatter that simply negates its input
    // would overflow here.
    EXPECT_EQ(Languages::formatNumber(-9223372036854775807LL - 1, "de"),
              "-9.223.372.036.854.775.808");
}

}  // namespace
