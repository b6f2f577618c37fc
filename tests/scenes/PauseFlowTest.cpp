/*
 * Drives the pause dialog through its buttons and checks which screen, game, save and music remain
 * once it has gone. Each test starts from pausedGame(), which walks from the menu through a game
 * to the dialog, so the scene stack is three deep when the test takes over. The returned game
 * layer is later compared by pointer, which tells a return to the same screen from the opening of
 * another one.
 */
#include <gtest/gtest.h>

#include "model/Game.h"
#include "scenes/ScreenFlowFixture.h"
#include "sprites/BoardSprite.h"

namespace {

class PauseFlowTest : public sorvel::test::ScreenFlowFixture {
  protected:
    // Gives null when the menu or the game screen is not reached, so callers assert on the result
    // first. The dialog check is an EXPECT because the ASSERT macros only compile in functions
    // returning void.
    GameLayer* pausedGame(GameMode mode) {
        if (toMenu() == nullptr) {
            return nullptr;
        }
        GameLayer* layer = playMode(mode);
        if (layer == nullptr) {
            return nullptr;
        }
        playMoves(layer, 1);
        tapAndSlide("buttonMenu");  // the game screen's pause button
        EXPECT_NE(screenAs<PauseLayer>(), nullptr);
        return layer;
    }
};

TEST_F(PauseFlowTest, ResumeByButtonBackButtonOrBackKeyReturnsToTheStoppedGame) {
    GameLayer* layer = pausedGame(TimeMode);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(screenAs<PauseLayer>()->getGameLayer(), layer);
    // Read once, before the loop, so time lost in any of the three pauses shows against the same
    // number.
    const int counter = layer->getGame()->getCounter();
    for (const char* way : {"buttonResume", "buttonBack", "back key"}) {
        SCOPED_TRACE(way);
        advance(5.0);  // the clock of the game stands while the dialog is up
        if (std::string(way) == "back key") {
            backAndSlide();
        } else {
            tapAndSlide(way);
        }
        ASSERT_EQ(screenAs<GameLayer>(), layer);
        EXPECT_EQ(layer->getGame()->getCounter(), counter);
        EXPECT_EQ(director()->getSceneStackDepth(), 2u);
        // Opens the dialog again for the next way out.
        backAndSlide();
        ASSERT_NE(screenAs<PauseLayer>(), nullptr);
    }
}

TEST_F(PauseFlowTest, SettingsThenBackReturnsToTheGameScreenNotTheDialog) {
    GameLayer* layer = pausedGame(MoveMode);
    ASSERT_NE(layer, nullptr);
    tapAndSlide("buttonSettings");
    ASSERT_NE(screenAs<SettingsLayer>(), nullptr);
    EXPECT_EQ(director()->getSceneStackDepth(), 3u) << "the settings replaced the dialog";
    tapAndSlide("buttonBack");
    EXPECT_EQ(screenAs<GameLayer>(), layer);
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
}

TEST_F(PauseFlowTest, RestartShowsANewGameOfTheSameModeAndKeepsTheAutomaticSave) {
    GameLayer* layer = pausedGame(EndlessMode);
    ASSERT_NE(layer, nullptr);
    Game* old = layer->getGame();
    ASSERT_TRUE(store()->hasSaveGame(EndlessMode, 0));
    audio()->clear();
    // A plain tap, without waiting for the slide, keeps the dialog on its way out so that the
    // second press below can still reach it.
    ASSERT_TRUE(tap("buttonRestart"));
    runFrames(2);
    // A second press while the dialog leaves starts no further game.
    Game* restarted = layer->getGame();
    ASSERT_TRUE(tap("buttonRestart"));
    advance(kSlide);
    EXPECT_EQ(screenAs<GameLayer>(), layer);
    EXPECT_NE(restarted, old);
    EXPECT_EQ(layer->getGame(), restarted);
    EXPECT_EQ(restarted->getGameMode(), EndlessMode);
    EXPECT_EQ(restarted->getScore(), 0);
    EXPECT_EQ(restarted->getBallCount(), 3);
    EXPECT_TRUE(store()->hasSaveGame(EndlessMode, 0));
    EXPECT_EQ(audio()->currentMusic(), "Sorvel.mp3");
    EXPECT_TRUE(heardBefore("PlayEffect button_press.mp3", "PlayMusic Sorvel.mp3"));
}

TEST_F(PauseFlowTest, MenuPopsToTheRootAndKeepsTheAutomaticSave) {
    GameLayer* layer = pausedGame(ActionMode);
    ASSERT_NE(layer, nullptr);
    tapAndSlide("buttonMenu");
    EXPECT_NE(screenAs<MenuLayer>(), nullptr);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    EXPECT_TRUE(store()->hasSaveGame(ActionMode, 0));
    EXPECT_EQ(audio()->currentMusic(), "menu.mp3");
}

}  // namespace
