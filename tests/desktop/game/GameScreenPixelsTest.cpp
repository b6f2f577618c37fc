/*
 * Drives the real game on the SDL backend and judges it by what reaches the screen: the renderer's
 * pixels are read back, and for the achievements pages the node tree is walked as well. Each test
 * launches first, directly or through open, which also fills the fixture's seven reference colours
 * that pixel averages are compared with. After that, input or a scene change takes effect only as
 * frames are run, so each reading follows a call to frames. Tests that open the achievements
 * screen close it with a pushed escape key.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "achievements/Achieve.h"
#include "desktop/game/SdlGameFixture.h"
#include "engine/media/Texture.h"
#include "engine/text/Translator.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "local/GameCatalogue.h"
#include "local/LocalGameServiceStore.h"
#include "local/LocalSocialPlugin.h"
#include "scenes/AchievementsLayer.h"
#include "utils/NodeUtils.h"

namespace sorvel::test {
namespace {

using GameScreenPixels = SdlGameFixture;

TEST_F(GameScreenPixels, EveryBallShowsItsColourAtItsCell) {
    // One ball of each of the seven colours, with a different one in each corner, so a mirrored
    // board or swapped rows and columns is caught: with the two swapped, cell (0, 8) would show 3
    // instead of 2.
    const std::vector<std::pair<Cell, int>> balls = {
        {Cell(0, 0), 1}, {Cell(0, 8), 2}, {Cell(8, 0), 3}, {Cell(8, 8), 4},
        {Cell(4, 4), 5}, {Cell(2, 6), 6}, {Cell(6, 2), 7}};
    GameLayer* layer = open(balls);
    ASSERT_NE(layer, nullptr);
    const engine::Image picture = backend->getRenderer()->readPixels();
    // At this width a window pixel is a picture pixel, which the cell positions below count on.
    ASSERT_EQ(picture.getWidth(), 432);
    for (const auto& [cell, colour] : balls) {
        const auto [seen, away] = ballColourAt(picture, layer->getBoard(), cell);
        EXPECT_EQ(seen, colour) << "cell " << cell.row << "," << cell.column;
        // The nearest of seven colours is found for whatever is drawn, so a bare board would also
        // get a number. The distance, in channel steps of 0 to 255, shows that the match is a real
        // one.
        EXPECT_LT(away, 25.0) << "cell " << cell.row << "," << cell.column;
    }
    // An empty cell shows the board, not a ball.
    const engine::Point empty = cellInWindow(layer->getBoard(), Cell(4, 0));
    // The size comes from the ball at (4, 4), because the width is measured on a ball sprite and
    // (4, 0) has none. A radius of 0.3 widths is the one used for the balls too.
    const Colour board =
        meanOf(picture, empty.x, empty.y, ballWidthInWindow(layer->getBoard(), Cell(4, 4)) * 0.3f);
    for (const Colour& colour : colours) {
        // The board lies over 40 from every ball colour and a drawn ball under 25 from its own, so
        // the two are at least 15 apart.
        EXPECT_GT(distance(board, colour), 40.0);
    }
}

TEST_F(GameScreenPixels, AchievementsScreenListsThemAllOverTheGameUntilBack) {
    ASSERT_TRUE(launch());
    auto store = std::make_shared<local::LocalGameServiceStore>(folder.file("service.plist"));
    store->unlock("baby_start");
    local::LocalSocialPlugin social(store, local::gameCatalogue());
    // Counts calls rather than setting a flag, so that a dismissal reported twice would fail the
    // check at the end.
    int dismissed = 0;
    social.showAchievements([&](bool, const std::string&) { ++dismissed; });
    frames(30);  // its slide in
    auto* screen = dynamic_cast<AchievementsLayer*>(
        engine::Director::getInstance()->getRunningScene()->getChildren()[1]);
    ASSERT_NE(screen, nullptr);
    const engine::Image picture = backend->getRenderer()->readPixels();
    // Light lettering in the title's band.
    int lit = 0;
    // A single pixel row across the whole width is enough: the letters cross it, and only pixels
    // with a first channel above 200 count.
    for (int x = 0; x < picture.getWidth(); ++x) {
        lit += picture.getPixel(x, 45)[0] > 200 ? 1 : 0;
    }
    EXPECT_GT(lit, 10);
    // Every achievement is on one of the four pages, five to a page, each with its name.
    std::vector<std::string> titles;
    for (GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
        screen->showPage(mode);
        EXPECT_EQ(screen->getNodeRows()->getChildrenCount(), 5u) << mode;
        for (engine::Node* row : screen->getNodeRows()->getChildren()) {
            // A row without such a label adds nothing, so the total below comes out short of the
            // catalogue: four pages of five make 20.
            if (auto* title = dynamic_cast<engine::Label*>(row->getChildByName("labelTitle"))) {
                titles.push_back(title->getString());
            }
        }
    }
    EXPECT_EQ(titles.size(), Achieve::getInstance()->getAchievements().size());
    for (const char* title : {"Baby start", "Good mover", "The god"}) {
        EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
    }

    // Only the release is sent, with no press before it: leaving the screen hangs on SDL_KEYUP.
    // The 30 frames after it, half a second, take in the event and the slide out.
    SDL_Event escape{};
    escape.type = SDL_KEYUP;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&escape);
    frames(30);
    EXPECT_FALSE(ModePagesLayer::isShowing());
    EXPECT_EQ(dismissed, 1);
}

TEST_F(GameScreenPixels, AchievementsScreenSpeaksThePlayersLanguage) {
    ASSERT_TRUE(launch());
    // An achievement's name and its goal on the page of its mode, under the language's heading.
    struct Case {
        const char* language;
        GameMode page;
        std::vector<std::string> lines;
    };
    // German comes twice, so setLanguage has to succeed for the language already in use, too.
    const Case cases[] = {
        {"de", MoveMode, {"Erste Schritte", "1 Spiel im Modus Züge beenden"}},
        {"de", EndlessMode, {"Der Gott", "10000 Punkte in einem Spiel im Modus Endlos"}},
        {"ru", MoveMode, {"Хороший игрок", "Сыграйте в режиме «Ходы»: 10"}},
        {"tr", EndlessMode, {"Tanrı", "Tek bir Sonsuz oyununda 10000 puan yap"}},
    };
    auto store = std::make_shared<local::LocalGameServiceStore>(folder.file("service.plist"));
    store->unlock("baby_start");
    local::LocalSocialPlugin social(store, local::gameCatalogue());
    for (const Case& c : cases) {
        // Switched while no achievements screen is up; each pass opens a new one and closes it
        // again at its end.
        ASSERT_TRUE(engine::Translator::getInstance()->setLanguage(c.language));
        social.showAchievements([](bool, const std::string&) {});
        frames(30);
        auto* screen = dynamic_cast<AchievementsLayer*>(
            engine::Director::getInstance()->getRunningScene()->getChildren()[1]);
        ASSERT_NE(screen, nullptr) << c.language;
        screen->showPage(c.page);
        std::vector<std::string> texts;
        bool ownHeading = false;
        // For "de" this is locale/de/pictures/achievements_title.png. Only the end of the
        // texture's path is compared, so the folder the resources lie in does not matter.
        const std::string heading =
            std::string("locale/") + c.language + "/pictures/achievements_title.png";
        for (engine::Node* node :
             NodeUtils::getDescendants(engine::Director::getInstance()->getRunningScene())) {
            // Every kind of text node is taken from the whole scene, so a line is found wherever
            // the page puts it, but it must match in full.
            if (auto* label = dynamic_cast<engine::TextNode*>(node)) {
                texts.push_back(label->getString());
            }
            if (auto* sprite = dynamic_cast<engine::Sprite*>(node);
                sprite != nullptr && sprite->getTexture() != nullptr) {
                ownHeading = ownHeading || sprite->getTexture()->getPath().ends_with(heading);
            }
        }
        EXPECT_TRUE(ownHeading) << c.language;
        for (const std::string& line : c.lines) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end())
                << c.language << ": " << line;
        }
        // Closed before the next pass, which takes the scene's child at index 1 for its own
        // screen.
        SDL_Event escape{};
        escape.type = SDL_KEYUP;
        escape.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&escape);
        frames(30);
    }
    // The translator is shared by the whole process, so the source language is put back for the
    // tests that run after this one.
    engine::Translator::getInstance()->setLanguage(engine::Translator::kSourceLanguage);
}

// Every digit of every number font is drawn, drawn smaller than its sheet as the screens draw
// them (through a scaled copy of the glyph): rounding once put a glyph's corner a hair outside
// its copy, and SDL then refused it, so no "8" showed in any score.
TEST_F(GameScreenPixels, EveryDigitOfEveryNumberFontIsDrawn) {
    ASSERT_TRUE(launch());
    for (const char* font :
         {"score-font.fnt", "best-font.fnt", "counter-font.fnt", "load-time-font.fnt"}) {
        for (char digit = '0'; digit <= '9'; ++digit) {
            // A scene with nothing but the label, so that the lit pixels counted below are the
            // digit's.
            engine::Scene* scene = engine::Scene::create();
            auto* label = engine::BitmapFontLabel::create(std::string(1, digit), font);
            ASSERT_NE(label, nullptr) << font;
            label->setScale(0.3f);
            label->setPosition(160, 240);
            scene->addChild(label);
            engine::Director::getInstance()->pushScene(scene);
            // The pushed scene has to be drawn before the picture is read.
            frames(2);
            const engine::Image picture = backend->getRenderer()->readPixels();
            int lit = 0;
            for (int y = 0; y < picture.getHeight(); ++y) {
                for (int x = 0; x < picture.getWidth(); ++x) {
                    lit += picture.getPixel(x, y)[0] > 128 ? 1 : 0;
                }
            }
            // A glyph that SDL refuses leaves the count at 0; the low bound still lets a thin "1"
            // at this small scale pass.
            EXPECT_GT(lit, 5) << font << " '" << digit << "'";
            // Popped each time, or the scene stack would grow by one for each of the 40 digits.
            engine::Director::getInstance()->popScene();
            frames(2);
        }
    }
}

}  // namespace
}  // namespace sorvel::test
