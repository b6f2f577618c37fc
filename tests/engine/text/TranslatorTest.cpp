/*
 * Checks what a change of language does to looked-up texts, to labels and pictures already on
 * screen, and to the made-up pseudo language. The fixture writes small German and Russian
 * catalogues into the test's resources; setLanguage then picks one, and retranslateScenes carries
 * the choice to the nodes in the scene. These are two separate steps, in that order. The
 * translator is a singleton, so a chosen language would leak into later tests unless it is put
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MoFile.h"
#include "engine/base/Utf8.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/Translator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "support/WidgetFixture.h"

namespace {

using engine::Translator;

class TranslatorTest : public sorvel::test::WidgetFixture {
  protected:
    void SetUp() override {
        if (!sorvel::test::hasDejaVu()) {
            GTEST_SKIP() << "DejaVu fonts are not installed";
        }
        // The folder has to exist before the files are written. The Russian catalogue leaves out
        // Music on purpose, so that a switch from German to Russian meets a text with no
        // translation.
        std::filesystem::create_directories(resources.file("locale"));
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(
            sorvel::test::moFile({{"Settings", "Einstellungen"}, {"Music", "Musik"}}),
            resources.file("locale/de.mo")));
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(
            sorvel::test::moFile({{"Settings", "Настройки"}}), resources.file("locale/ru.mo")));
    }
    // Runs after a failed or skipped test too, so the shared translator goes back to the source
    // language in those cases as well.
    void TearDown() override { translator()->setLanguage(Translator::kSourceLanguage); }

    static Translator* translator() { return Translator::getInstance(); }

    // The label starts empty and gets its text through applyTo, which also ties it to the English
    // source. It must hang in the scene for retranslateScenes to reach it.
    engine::Label* label(const std::string& english, engine::Node* parent) {
        engine::Label* text = engine::Label::create("", sorvel::test::kDejaVu, 16);
        translator()->applyTo(text, english);
        parent->addChild(text);
        return text;
    }
};

TEST_F(TranslatorTest, ALanguageReadsItsCatalogueAndKeepsEnglishWhereItHasNoText) {
    ASSERT_TRUE(translator()->setLanguage("de"));
    EXPECT_EQ(translator()->getLanguage(), "de");
    EXPECT_EQ(engine::translate("Settings"), "Einstellungen");
    // A text the catalogue lacks comes back as it was passed in.
    EXPECT_EQ(engine::translate("Sound"), "Sound");
    EXPECT_EQ(engine::translate(""), "");
    ASSERT_TRUE(translator()->setLanguage("en"));
    EXPECT_EQ(engine::translate("Settings"), "Settings");
}

TEST_F(TranslatorTest, AnUnusableLanguageLeavesTheCurrentOneWithALogLine) {
    ASSERT_TRUE(translator()->setLanguage("de"));
    // Some of these codes name no catalogue, others are paths or file names instead of plain
    // codes. Each must fail without disturbing German, in the reported code as well as in the
    // lookups.
    for (const char* code : {"xx", "", "../de", "de/../de", "de.mo", "/tmp/de"}) {
        // Emptied for each code, so that every refusal has to log a line of its own.
        log.clear();
        EXPECT_FALSE(translator()->setLanguage(code)) << code;
        EXPECT_GT(log.countPrefix("Translator: "), 0) << code;
        EXPECT_EQ(translator()->getLanguage(), "de") << code;
        EXPECT_EQ(engine::translate("Settings"), "Einstellungen") << code;
    }
}

TEST_F(TranslatorTest, ASwitchShowsEveryRememberedTextOnTheStackAnew) {
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    engine::Label* settings = label("Settings", holder);
    engine::Label* music = label("Music", holder);
    // Made with its text directly and not through applyTo, so it has no source text and a switch
    // must leave it as it is.
    engine::Label* score = engine::Label::create("1234", sorvel::test::kDejaVu, 16);
    holder->addChild(score);

    ASSERT_TRUE(translator()->setLanguage("de"));
    translator()->retranslateScenes();
    EXPECT_EQ(settings->getString(), "Einstellungen");
    EXPECT_EQ(music->getString(), "Musik");
    EXPECT_EQ(score->getString(), "1234");

    ASSERT_TRUE(translator()->setLanguage("ru"));
    translator()->retranslateScenes();
    EXPECT_EQ(settings->getString(), "Настройки");
    // Retranslation starts from the remembered English, not from the text on screen. Otherwise the
    // label would still read Musik here, as Russian has no entry for it.
    EXPECT_EQ(music->getString(), "Music");
    EXPECT_EQ(settings->getSourceText(), "Settings");
}

TEST_F(TranslatorTest, PicturesWithWordsFollowTheLanguageAndTheRestStay) {
    // A language's pictures lie under its own folder with the same relative name as the originals.
    // Only title.png gets a German version, so board.png shows what happens to a picture without
    // one.
    std::filesystem::create_directories(resources.file("locale/de/pictures"));
    writeImage("title.png", 8, 4, 10);
    writeImage("locale/de/pictures/title.png", 8, 4, 200);
    writeImage("board.png", 8, 8);
    engine::Sprite* title = engine::Sprite::create("title.png");
    engine::Sprite* board = engine::Sprite::create("board.png");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(board, nullptr);
    scene->addChild(title);
    scene->addChild(board);
    // Taken before the switch, to compare with the path afterwards.
    const std::string boardPath = board->getTexture()->getPath();

    ASSERT_TRUE(translator()->setLanguage("de"));
    translator()->retranslateScenes();
    EXPECT_EQ(title->getTexture()->getPath(), resources.file("locale/de/pictures/title.png"));
    EXPECT_EQ(board->getTexture()->getPath(), boardPath);
    // A picture opened while German is chosen is the German one too.
    EXPECT_EQ(engine::Sprite::create("title.png")->getTexture()->getPath(),
              resources.file("locale/de/pictures/title.png"));

    ASSERT_TRUE(translator()->setLanguage("ru"));
    translator()->retranslateScenes();
    // Russian has no title.png of its own, so the search goes on to the original. The German
    // picture would turn up here if its folder were still searched.
    EXPECT_EQ(title->getTexture()->getPath(), resources.file("title.png"));
    // rfind with position 0 can match at the very start alone, so a result of 0 means the path
    // begins with locale/.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths().front().rfind("locale/", 0), 0u)
        << "Russian pictures come first, though it has none here";
    ASSERT_TRUE(translator()->setLanguage("en"));
    for (const std::string& path : engine::FileUtils::getInstance()->getSearchPaths()) {
        EXPECT_FALSE(path.starts_with("locale/")) << path;
    }
}

TEST(PseudoLanguageTest, AccentsEveryLineAndMakesItAtLeastFortyPercentLonger) {
    struct Case {
        std::string english;
        std::string mustKeep;
    };
    // The placeholders in mustKeep have to come through unaccented, or formatting the pseudo text
    // would break.
    const Case cases[] = {
        {"Settings", ""},
        {"Game over", ""},
        {"Saved in slot %d", "%d"},
        {"%02d:%02d left", "%02d:%02d"},
        {"No scores yet.\nFinish a game to see it here.", ""},
        {"OK", ""},
    };
    for (const Case& c : cases) {
        const std::string pseudo = Translator::pseudo(c.english);
        // Lengths are compared in code points, because an accented letter takes several bytes in
        // UTF-8 and would make the text look longer than it is. Settings has 8, so its pseudo form
        // needs at least 11.2, that is 12.
        const std::u32string shown = engine::utf8::decode(pseudo);
        const std::u32string plain = engine::utf8::decode(c.english);
        EXPECT_GE(static_cast<double>(shown.size()), 1.4 * static_cast<double>(plain.size()))
            << pseudo;
        EXPECT_NE(pseudo, c.english);
        EXPECT_EQ(std::count(pseudo.begin(), pseudo.end(), '\n'),
                  std::count(c.english.begin(), c.english.end(), '\n'))
            << pseudo;
        EXPECT_NE(pseudo.find(c.mustKeep), std::string::npos) << pseudo;
        // U+FFFD is the replacement character for broken text, so finding it would mean an accent
        // was put in as malformed UTF-8.
        EXPECT_EQ(shown.find(U'\uFFFD'), std::u32string::npos);
    }
    ASSERT_TRUE(Translator::getInstance()->setLanguage(Translator::kPseudoLanguage));
    EXPECT_EQ(engine::translate("Menu"), Translator::pseudo("Menu"));
    // This test does without the fixture and its TearDown, so it puts the source language back
    // itself.
    ASSERT_TRUE(Translator::getInstance()->setLanguage(Translator::kSourceLanguage));
}

}  // namespace
