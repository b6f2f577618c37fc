/*
 * Checks that the game's translations are complete and can be drawn. The texts come from the list
 * kCodeTexts, from the labels and titles in the interface files and from the lines the browser
 * page says, and they are looked up in the generated catalogues and page script. Other tests
 * compare the characters in use with those the web package keeps and the bitmap fonts hold, and
 * the translated pictures with the English ones. English is the language the texts are written in,
 * so no catalogue is loaded for it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GeneratedTree.h"
#include "engine/base/Utf8.h"
#include "engine/media/BitmapFont.h"
#include "engine/media/Image.h"
#include "engine/text/Catalogue.h"
#include "engine/text/Translator.h"
#include "scenes/LoadLayer.h"
#include "scenes/MenuCaptions.h"
#include "scenes/SlotSummary.h"
#include "utils/Languages.h"

namespace {

namespace fs = std::filesystem;
using sorvel::test::GeneratedTree;

// Texts the game's code shows (the scene files' texts are collected from the files). A new text
// shown from code goes here and into every Resources/locale/<code>.po.
const std::vector<std::string> kCodeTexts = {
    LoadLayer::kSaveFailedText,
    "Language",
    // The local game service's screens.
    "Achievements",
    "Leaderboards",
    "No achievements yet",
    "No scores yet",
    "Esc or Backspace: back",
    "Move mode",
    "Time mode",
    "Action mode",
    "Endless mode",
    "%d game in %s mode",
    "%d games in %s mode",
    "score %d in %s mode",
    "move",
    "time",
    "action",
    "endless",
    // Questions, toasts, the result's lines, counters' captions, slots, the menu, the name screen.
    slot_summary::kEmptyText,
    menu_captions::kPlayText,
    menu_captions::kLoadText,
    "No best yet",
    "%d hint",
    "%d hints",
    "Best %d",
    "Cancel",
    "Keep",
    "Quit Sorvel?",
    "Your game in progress is kept.",
    "Stay",
    "Quit",
    "End this game?",
    "Your score counts.",
    "Keep playing",
    "End game",
    "Reset progress?",
    "All best scores, game counts\nand achievements go back to 0.",
    "Erase",
    "Delete slot %d?",
    "The game saved there\nis gone for good.",
    "Delete",
    "Overwrite slot %d?",
    "The game saved there is\nreplaced by this one.",
    "Overwrite",
    "Saved in slot %d",
    "Slot %d deleted",
    "Unlocked: %s",
    "and %d more unlocked",
    "The board is full",
    "No moves left",
    "Time is up",
    "You ended the game",
    "%d line",
    "%d lines",
    "%d ball",
    "%d balls",
    "%d move",
    "%d moves",
    "%d:%02d played",
    // Watching a replay, and the leaderboard's mark of a game played with hints.
    "Paused",
    "End of the replay",
    "Watching a replay",
    "This replay cannot be played",
    "WITH HINTS",
    "MOVES LEFT",
    "TIME LEFT",
    "TIME PLAYED",
    "%d pts",
    "%d move left",
    "%d moves left",
    "%d s left",
    "Name: %s",
    "Space",
    "Del",
    "game",
    "games",
    "points",
    "Finish %d %s game",
    "Finish %d %s games",
    "Score %d in one %s game",
    "NEW",
    // The daily challenge: the menu's button and the game's tag.
    menu_captions::kDailyText,
    menu_captions::kDailyBestText,
    "Daily challenge \u00b7 %s",
};

// Every "text" of a label and "title" of a button, with the file it is in.
void collectTexts(const nlohmann::json& node, const std::string& file,
                  std::set<std::pair<std::string, std::string>>& texts) {
    if (node.is_object()) {
        // An object without a "class" gives the default "" here and so counts as no label.
        const bool isLabel = node.value("class", "") == "Label";
        // The order of the checks matters: reading a missing key of a const object with [] is not
        // allowed, and get would throw on a value that is not a string.
        if (isLabel && node.contains("text") && node["text"].is_string()) {
            texts.emplace(node["text"].get<std::string>(), file);
        }
        // Unlike "text", a title is taken from an object of any class.
        if (node.contains("title") && node["title"].is_string()) {
            texts.emplace(node["title"].get<std::string>(), file);
        }
    }
    // The walk goes on below a node whose text was taken, as labels and buttons can have children
    // of their own. Plain values end it.
    if (node.is_object() || node.is_array()) {
        for (const auto& child : node) {
            collectTexts(child, file, texts);
        }
    }
}

// The set drops repeats within one file, but a text used in two files stays in twice, once with
// each name, so a failure names both places.
std::set<std::pair<std::string, std::string>> shownTexts() {
    std::set<std::pair<std::string, std::string>> texts;
    for (const auto& entry :
         fs::directory_iterator(fs::path(SORVEL_SOURCE_DIR) / "Resources" / "interfaces")) {
        std::ifstream in(entry.path());
        // parse throws on a file that is not valid JSON, so a broken interface file fails the test
        // instead of being passed over.
        collectTexts(nlohmann::json::parse(in), entry.path().filename().string(), texts);
    }
    for (const std::string& text : kCodeTexts) {
        texts.emplace(text, "the game's code");
    }
    return texts;
}

// Only words need a translation: numbers and the language names read the same everywhere.
bool needsTranslation(const std::string& text) {
    // Two Latin letters in a row count as a word: "%d:%02d" has none, while "%d s left" has one in
    // "left". The expression is static because building it for each text would be slow.
    static const std::regex kWord("[A-Za-z]{2,}");
    if (!std::regex_search(text, kWord)) {
        return false;
    }
    for (const Languages::Language& language : Languages::all()) {
        // Only a text that is exactly a language's name is let off; one that merely contains a
        // name still needs its translation.
        if (text == language.name) {
            return false;
        }
    }
    return true;
}

// The characters the browser's fonts keep, from the list the web package cuts them with.
std::vector<std::pair<char32_t, char32_t>> browserCharacters() {
    std::ifstream in(fs::path(SORVEL_SOURCE_DIR) / "platform" / "web" / "PackResources.cmake");
    const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::smatch list;
    // Takes the quoted value of the script's set(characters "...") line. If there is no such line,
    // list[1] is an empty string, no range comes out, and the caller's check for an empty list
    // ends its test.
    EXPECT_TRUE(std::regex_search(script, list, std::regex(R"(set\(characters "([^"]+)\"\))")));
    std::vector<std::pair<char32_t, char32_t>> ranges;
    // The second number of a range carries no U+ of its own: U+20-7E gives the pair 0x20 and 0x7E,
    // and U+B7 alone gives 0xB7 twice.
    const std::regex kRange(R"(U\+([0-9A-Fa-f]+)(?:-([0-9A-Fa-f]+))?)");
    const std::string text = list[1];
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kRange);
         it != std::sregex_iterator(); ++it) {
        const auto first = static_cast<char32_t>(std::stoul((*it)[1], nullptr, 16));
        const auto last =
            (*it)[2].matched ? static_cast<char32_t>(std::stoul((*it)[2], nullptr, 16)) : first;
        ranges.emplace_back(first, last);
    }
    return ranges;
}

class CataloguesTest : public GeneratedTree {};

TEST_F(CataloguesTest, EveryLanguageTranslatesEveryTextTheScreensShow) {
    const auto texts = shownTexts();
    ASSERT_GT(texts.size(), 10u);
    for (const Languages::Language& language : Languages::all()) {
        if (std::string(language.code) == "en") {
            continue;
        }
        const auto catalogue =
            engine::Catalogue::load(std::string("locale/") + language.code + ".mo");
        ASSERT_TRUE(catalogue.has_value()) << language.code;
        for (const auto& [text, file] : texts) {
            if (needsTranslation(text)) {
                // An expectation, not an assert, so that one run lists all the missing
                // translations.
                EXPECT_NE(catalogue->find(text), nullptr)
                    << language.code << ".po lacks \"" << text << "\" (" << file << ")";
            }
        }
    }
}

TEST_F(CataloguesTest, EveryCharacterOfEveryTranslationSurvivesTheBrowsersFontCut) {
    const auto kept = browserCharacters();
    ASSERT_FALSE(kept.empty());
    // Both ends of a range belong to it, which is why a single character can be stored as a range
    // with equal ends.
    auto isKept = [&](char32_t c) {
        for (const auto& [first, last] : kept) {
            if (c >= first && c <= last) {
                return true;
            }
        }
        // Texts such as the reset question hold line breaks. These draw no glyph, so the fonts
        // need not keep them.
        return c == U'\n';
    };
    for (const Languages::Language& language : Languages::all()) {
        // The language's own name is added by hand, since needsTranslation exempts it and a
        // catalogue may not hold it.
        std::vector<std::string> shown = {language.name};
        if (std::string(language.code) == "en") {
            // The layout check's made-up language must draw in the browser too.
            for (const auto& [text, file] : shownTexts()) {
                shown.push_back(engine::Translator::pseudo(text));
            }
        } else {
            const auto catalogue =
                engine::Catalogue::load(std::string("locale/") + language.code + ".mo");
            ASSERT_TRUE(catalogue.has_value()) << language.code;
            for (const auto& [text, file] : shownTexts()) {
                // A text without a translation is passed over here; the test before this one
                // reports those that need one.
                if (const std::string* own = catalogue->find(text)) {
                    shown.push_back(*own);
                }
            }
        }
        for (const std::string& text : shown) {
            for (char32_t c : engine::utf8::decode(text)) {
                EXPECT_TRUE(isKept(c)) << language.code << ": U+" << std::hex
                                       << static_cast<unsigned>(c) << " in \"" << text << "\"";
            }
        }
    }
}

TEST_F(CataloguesTest, TheBitmapFontsDrawEveryLanguagesNumbersAndDates) {
    struct Shown {
        const char* font;
        // A plain function pointer is enough because the lambdas below capture nothing.
        std::string (*text)(const std::string& code);
    };
    // The sample -1234567 brings out the minus sign and whatever mark a language puts between
    // groups of digits, which a short positive number would not.
    const Shown shown[] = {
        {"score-font.fnt",
         [](const std::string& code) { return Languages::formatNumber(-1234567, code); }},
        {"best-font.fnt",
         [](const std::string& code) { return Languages::formatNumber(-1234567, code); }},
        {"load-time-font.fnt",
         [](const std::string& code) {
             // The time played stands before the date, as in a slot's label, so its digits and
             // colon are checked along with the date's characters.
             return "1:02 " + Languages::formatDate("05/03/2016", code);
         }},
    };
    for (const Languages::Language& language : Languages::all()) {
        for (const Shown& s : shown) {
            const engine::BitmapFont* font = engine::BitmapFont::get(s.font);
            ASSERT_NE(font, nullptr) << s.font;
            const std::string text = s.text(language.code);
            for (char32_t c : engine::utf8::decode(text)) {
                EXPECT_NE(font->getGlyph(c), nullptr)
                    << language.code << ": \"" << text << "\" in " << s.font;
            }
        }
    }
}

TEST_F(CataloguesTest, EachLanguagesPicturesMatchTheEnglishOnesWithOtherWords) {
    const fs::path root = SORVEL_RESOURCE_DIR;
    int pictures = 0;
    for (const Languages::Language& language : Languages::all()) {
        if (std::string(language.code) == "en") {
            continue;
        }
        const fs::path folder = root / "locale" / language.code / "pictures";
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        // The walk starts from the translated folder, so an English picture without a counterpart
        // there is not reported, while a translated one without an English picture stops the test.
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            engine::Image own;
            engine::Image english;
            ASSERT_TRUE(own.initWithImageFile(entry.path().string())) << name;
            ASSERT_TRUE(english.initWithImageFile((root / "resources-ipad" / name).string()))
                << name << " has no English picture";
            // Same size, so a sprite keeps its place when the language changes.
            EXPECT_EQ(own.getWidth(), english.getWidth()) << language.code << " " << name;
            EXPECT_EQ(own.getHeight(), english.getHeight()) << language.code << " " << name;
            EXPECT_NE(own.getData(), english.getData()) << language.code << " " << name;
            ++pictures;
        }
    }
    // Demands at least 180 compared pictures over all languages, because empty folders would
    // otherwise pass without a single comparison.
    EXPECT_GE(pictures, 9 * 20);
}

}  // namespace

namespace {

// What the browser page says through say('...'), as its script writes it.
std::vector<std::string> pageTexts() {
    std::ifstream in(fs::path(SORVEL_SOURCE_DIR) / "platform" / "web" / "index.html");
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> texts;
    // The group takes the text between the quotes. A backslash takes the next character along with
    // it, so the escaped quote in say('Don\'t') does not end the text early.
    const std::regex kSaid(R"(say\('((?:[^'\\]|\\.)*)'\))");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), kSaid);
         it != std::sregex_iterator(); ++it) {
        // Drops the backslash and keeps the character after it, so Don\'t becomes Don't, the text
        // as the page shows it.
        texts.push_back(std::regex_replace((*it)[1].str(), std::regex(R"(\\(.))"), "$1"));
    }
    return texts;
}

// Every line the page says has its translation in every language's part of the page's script,
// made from the catalogues: a line added to the page without its "page" entries shows English.
TEST_F(CataloguesTest, ThePageSaysEveryOneOfItsLinesInEveryLanguage) {
    const std::vector<std::string> said = pageTexts();
    // If the page wrote its calls in a way the expression does not match, the list would be empty
    // and the loops below would check nothing.
    ASSERT_GE(said.size(), 6u);
    std::ifstream in(fs::path(SORVEL_RESOURCE_DIR) / "web" / "page-texts.js");
    const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(script.empty());
    for (const Languages::Language& language : Languages::all()) {
        const std::string code = language.code;
        if (code == "en") {
            EXPECT_EQ(script.find("\"en\": {"), std::string::npos) << "English is the page's own";
            continue;
        }
        const std::size_t start = script.find("\"" + code + "\": {");
        ASSERT_NE(start, std::string::npos) << code;
        // A language's part runs from its key to the first closing brace after it, so a text in
        // the script must not contain a brace of that kind. Cutting the part out keeps a line
        // found in another language from counting for this one.
        const std::string part = script.substr(start, script.find('}', start) - start);
        for (const std::string& text : said) {
            const std::size_t at = part.find("\"" + text + "\": \"");
            EXPECT_NE(at, std::string::npos) << code << " lacks the page's \"" << text << "\"";
            // Needed before the comparison: npos plus an offset wraps round to a small number, and
            // compare would then look at an unrelated place.
            if (at != std::string::npos) {
                // From the opening quote of the key, the translation starts after the text and
                // five more characters: two quotes, a colon, a space and the quote that opens the
                // value. For "Play" that is 4 + 5 = 9. The closing quote is compared too, so a
                // translation that only begins with the English words is not taken for an
                // untranslated one.
                EXPECT_NE(part.compare(at + text.size() + 5, text.size() + 1, text + "\""), 0)
                    << code << " gives the page's \"" << text << "\" untranslated";
            }
        }
    }
}

}  // namespace
