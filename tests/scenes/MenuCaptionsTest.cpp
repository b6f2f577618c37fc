/*
 * Checks what the menu writes for each of the four modes: its limit, its best score, and whether
 * the play button offers a new game or a resumed one. Scores and saves go into the store while the
 * splash is still up, so they are there before the menu appears. Each case then finishes a game
 * and expects the texts to have changed on the return.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "model/Game.h"
#include "scenes/MenuCaptions.h"
#include "scenes/ScreenFlowFixture.h"

namespace {

class MenuCaptionsTest : public sorvel::test::ScreenFlowFixture {
  protected:
    std::string bestOf(GameMode mode) { return textOf(find(menu_captions::bestLabelName(mode))); }
    // A missing button gives "?", which equals no expected caption, so the comparison fails with a
    // readable text instead of following a null pointer.
    static std::string captionOf(engine::Button* button) {
        return button != nullptr ? textOf(button->getChildByName(menu_captions::kCaptionName))
                                 : "?";
    }
};

TEST_F(MenuCaptionsTest, EachModeSaysItsLimitAndItsBestScore) {
    ASSERT_TRUE(launch());
    // Two modes get a score and two get none, so both forms of the label are covered.
    store()->setBestScore(TimeMode, 135);
    store()->setBestScore(EndlessMode, 12345);
    advance(1.0 + kSlide);
    ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    const struct {
        GameMode mode;
        const char* limitLabel;
        const char* limit;
        const char* best;
    } cases[] = {
        {MoveMode, "labelLimitMove", "60 moves", "No best yet"},
        {TimeMode, "labelLimitTime", "2 minutes", "Best 135"},
        {ActionMode, "labelLimitAction", "grow every 2 s", "No best yet"},
        {EndlessMode, "labelLimitEndless", "no limit", "Best 12345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        EXPECT_EQ(textOf(find(c.limitLabel)), c.limit);
        EXPECT_EQ(bestOf(c.mode), c.best);
    }
    // A game that sets a new best shows it when the menu is back.
    GameLayer* layer = playMode(MoveMode);
    ASSERT_NE(layer, nullptr);
    layer->getGame()->setScore(70);
    tapConfirmAndSlide("buttonFinish");
    tapAndSlide("buttonDone");
    ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    EXPECT_EQ(bestOf(MoveMode), "Best 70");
}

TEST_F(MenuCaptionsTest, PlaySaysResumeWhenTheModeHasAGameInProgress) {
    ASSERT_TRUE(launch());
    Game* game = Game::create(TimeMode);
    game->generateDefault();
    // Slot 0 is the automatic save, the one that Play resumes.
    ASSERT_TRUE(store()->saveGame(game, 0));
    advance(1.0 + kSlide);
    auto* menu = screenAs<MenuLayer>();
    ASSERT_NE(menu, nullptr);
    // TimeMode comes twice with another mode between, so the caption has to change in both
    // directions. It also comes last, because tapPlay() below resumes the game of the mode chosen
    // then.
    const std::pair<GameMode, const char*> choices[] = {
        {MoveMode, "Play"}, {TimeMode, "Resume"}, {EndlessMode, "Play"}, {TimeMode, "Resume"}};
    for (const auto& [mode, play] : choices) {
        SCOPED_TRACE(modeWord(mode));
        chooseMode(mode);
        EXPECT_EQ(captionOf(menu->getButtonPlay()), play);
        EXPECT_EQ(captionOf(menu->getButtonLoad()), "Load");
    }
    // Once that game is over, the mode starts afresh again.
    tapPlay();
    ASSERT_NE(screenAs<GameLayer>(), nullptr);
    tapConfirmAndSlide("buttonFinish");
    tapAndSlide("buttonDone");
    // This is the same menu object as before the game, so its caption has to be refreshed on the
    // return and not just set when the menu is built.
    ASSERT_EQ(screenAs<MenuLayer>(), menu);
    EXPECT_EQ(captionOf(menu->getButtonPlay()), "Play");
}

}  // namespace
