#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "achievements/Achieve.h"
#include "desktop/game/SdlGameFixture.h"
#include "desktop/plugins/GameCatalogue.h"
#include "desktop/plugins/GameServiceScreen.h"
#include "desktop/plugins/LocalGameServiceStore.h"
#include "desktop/plugins/LocalSocialPlugin.h"
#include "engine/Label.h"
#include "engine/Translator.h"

namespace sorvel::test {
namespace {

using GameScreenPixels = SdlGameFixture;

TEST_F(GameScreenPixels, EveryBallShowsItsColourAtItsCell) {
    const std::vector<std::pair<Cell, int>> balls = {
        {Cell(0, 0), 1}, {Cell(0, 8), 2}, {Cell(8, 0), 3}, {Cell(8, 8), 4},
        {Cell(4, 4), 5}, {Cell(2, 6), 6}, {Cell(6, 2), 7}};
    GameLayer* layer = open(balls);
    ASSERT_NE(layer, nullptr);
    const engine::Image picture = backend->getRenderer()->readPixels();
    ASSERT_EQ(picture.getWidth(), 432);
    for (const auto& [cell, colour] : balls) {
        const auto [seen, away] = ballColourAt(picture, layer->getBoard(), cell);
        EXPECT_EQ(seen, colour) << "cell " << cell.row << "," << cell.column;
        EXPECT_LT(away, 25.0) << "cell " << cell.row << "," << cell.column;
    }
    // An empty cell shows the board, not a ball.
    const engine::Point empty = cellInWindow(layer->getBoard(), Cell(4, 0));
    const Colour board =
        meanOf(picture, empty.x, empty.y, ballWidthInWindow(layer->getBoard(), Cell(4, 4)) * 0.3f);
    for (const Colour& colour : colours) {
        EXPECT_GT(distance(board, colour), 40.0);
    }
}

TEST_F(GameScreenPixels, AchievementsScreenListsThemAllOverTheGameUntilBack) {
    ASSERT_TRUE(launch());
    auto store = std::make_shared<desktop::LocalGameServiceStore>(folder.file("service.plist"));
    store->unlock("baby_start");
    desktop::LocalSocialPlugin social(store, desktop::gameCatalogue());
    int dismissed = 0;
    social.showAchievements([&](bool, const std::string&) { ++dismissed; });
    frames(2);
    ASSERT_TRUE(desktop::GameServiceScreen::isShowing());
    const engine::Image picture = backend->getRenderer()->readPixels();
    // The screen's own background, and text in the title's band.
    EXPECT_EQ(picture.getPixel(2, 2), (std::array<unsigned char, 4>{24, 28, 48, 255}));
    int lit = 0;
    for (int x = 0; x < picture.getWidth(); ++x) {
        lit += picture.getPixel(x, 35)[0] > 200 ? 1 : 0;
    }
    EXPECT_GT(lit, 10);
    engine::Node* screen =
        engine::Director::getInstance()->getRunningScene()->getChildByName("GameServiceScreen");
    ASSERT_NE(screen, nullptr);
    // Background, title, one line an achievement, the hint.
    EXPECT_EQ(screen->getChildren().size(),
              1 + 1 + Achieve::getInstance()->getAchievements().size() + 1);
    // Each line names the achievement readably and says what unlocks it; unlocked ones are
    // marked.
    std::vector<std::string> texts;
    for (engine::Node* child : screen->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            texts.push_back(label->getString());
        }
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "\xE2\x9C\x93 Baby start: 1 game in move mode"),
              texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "   Good mover: 10 games in move mode"),
              texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "   The god: score 10000 in endless mode"),
              texts.end());

    SDL_Event escape{};
    escape.type = SDL_KEYUP;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&escape);
    frames(2);
    EXPECT_FALSE(desktop::GameServiceScreen::isShowing());
    EXPECT_EQ(dismissed, 1);
}

TEST_F(GameScreenPixels, AchievementsScreenSpeaksThePlayersLanguage) {
    ASSERT_TRUE(launch());
    struct Case {
        const char* language;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"de",
         {"Erfolge", "\xE2\x9C\x93 Erste Schritte: 1 Spiel im Modus Züge",
          "   Der Gott: 10000 Punkte im Modus Endlos", "Esc oder Rücktaste: zurück"}},
        {"ru", {"Достижения", "   Хороший игрок: 10 игр в режиме «Ходы»"}},
        {"tr", {"   Tanrı: Sonsuz modunda 10000 puan"}},
    };
    auto store = std::make_shared<desktop::LocalGameServiceStore>(folder.file("service.plist"));
    store->unlock("baby_start");
    desktop::LocalSocialPlugin social(store, desktop::gameCatalogue());
    for (const Case& c : cases) {
        ASSERT_TRUE(engine::Translator::getInstance()->setLanguage(c.language));
        social.showAchievements([](bool, const std::string&) {});
        frames(2);
        engine::Node* screen =
            engine::Director::getInstance()->getRunningScene()->getChildByName("GameServiceScreen");
        ASSERT_NE(screen, nullptr) << c.language;
        std::vector<std::string> texts;
        for (engine::Node* child : screen->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                texts.push_back(label->getString());
            }
        }
        for (const std::string& line : c.lines) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end())
                << c.language << ": " << line;
        }
        SDL_Event escape{};
        escape.type = SDL_KEYUP;
        escape.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&escape);
        frames(2);
    }
    engine::Translator::getInstance()->setLanguage(engine::Translator::kSourceLanguage);
}

}  // namespace
}  // namespace sorvel::test
