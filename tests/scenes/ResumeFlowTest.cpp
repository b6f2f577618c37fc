#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scenes/ScreenFlowFixture.h"
#include "state/BoardState.h"
#include "support/FirstMove.h"

namespace {

using sorvel::test::Position;

// Slot 0 holds what the player last saw, however the game screen was left.
class ResumeFlowTest : public sorvel::test::ScreenFlowFixture {
  protected:
    // A move started and still under way: the ball travels.
    void startAMove(GameLayer* layer) {
        BoardSprite* board = layer->getBoard();
        const std::optional<sorvel::test::BoardMove> move =
            sorvel::test::firstMove(layer->getGame(), 3);
        ASSERT_TRUE(move) << "no move of three cells";
        tapAt(worldOf(board, move->from));
        runFrames(1);
        tapAt(worldOf(board, move->to));
        runFrames(2);
        ASSERT_EQ(board->getState()->getName(), "MOVING");
    }

    // What the game screen shows now, labels included, is what slot 0 holds.
    void expectSlotZeroShows(GameLayer* layer, GameMode mode) {
        Game* kept = store()->openGame(mode, 0);
        ASSERT_NE(kept, nullptr);
        EXPECT_TRUE(Position::of(kept) == Position::of(layer->getGame()));
    }
};

enum class Leave { Background, PauseThenMenu };

class LeavingTheGameMidTurnTest : public ResumeFlowTest,
                                  public testing::WithParamInterface<Leave> {};

TEST_P(LeavingTheGameMidTurnTest, ResumingShowsTheTurnAsItEnded) {
    ASSERT_NE(toMenu(), nullptr);
    GameLayer* layer = playMode(MoveMode);
    ASSERT_NE(layer, nullptr);
    playMoves(layer, 1);
    startAMove(layer);
    if (GetParam() == Leave::Background) {
        headless().enterBackground();
        // The turn was completed and kept before the frames stopped.
        expectSlotZeroShows(layer, MoveMode);
        headless().enterForeground();
        advance(1.5);
        EXPECT_EQ(layer->getBoard()->getState()->getName(), "WAIT");
        expectSlotZeroShows(layer, MoveMode);
        backAndSlide();
    } else {
        backAndSlide();
        expectSlotZeroShows(layer, MoveMode);
    }
    const Position shown = Position::of(layer->getGame());
    tapAndSlide("buttonMenu");
    ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    auto* resumed = dynamic_cast<GameLayer*>(tapPlay());
    ASSERT_NE(resumed, nullptr);
    EXPECT_TRUE(Position::of(resumed->getGame()) == shown);
    EXPECT_EQ(textOf(resumed->getLabelScore()), std::to_string(shown.score));
    EXPECT_EQ(textOf(resumed->getTextCounter()), std::to_string(shown.counter));
}

INSTANTIATE_TEST_SUITE_P(BackgroundOrMenu, LeavingTheGameMidTurnTest,
                         testing::Values(Leave::Background, Leave::PauseThenMenu),
                         [](const testing::TestParamInfo<Leave>& test) {
                             return std::string(test.param == Leave::Background ? "Background"
                                                                                : "PauseThenMenu");
                         });

// A restart alone keeps the old game's save; the new game's first move replaces it.
TEST_F(ResumeFlowTest, ARestartKeepsTheOldSaveUntilTheNewGameMoves) {
    ASSERT_NE(toMenu(), nullptr);
    GameLayer* layer = playMode(EndlessMode);
    ASSERT_NE(layer, nullptr);
    playMoves(layer, 2);
    backAndSlide();
    const Position old = Position::of(layer->getGame());
    expectSlotZeroShows(layer, EndlessMode);
    tapAndSlide("buttonRestart");
    ASSERT_EQ(screenAs<GameLayer>(), layer);
    backAndSlide();  // leaving again with the untouched new game
    Game* kept = store()->openGame(EndlessMode, 0);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(Position::of(kept) == old);
    headless().enterBackground();
    headless().enterForeground();
    EXPECT_TRUE(Position::of(store()->openGame(EndlessMode, 0)) == old);
    backAndSlide();
    playMoves(layer, 1);
    backAndSlide();
    expectSlotZeroShows(layer, EndlessMode);
}

// A finished game is never written back: replay and done lead to a new game.
TEST_F(ResumeFlowTest, AFinishedGameIsNotKept) {
    ASSERT_NE(toMenu(), nullptr);
    GameLayer* layer = playMode(MoveMode);
    ASSERT_NE(layer, nullptr);
    playMoves(layer, 1);
    tapConfirmAndSlide("buttonFinish");
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    headless().enterBackground();
    headless().enterForeground();
    tapAndSlide("buttonDone");
    EXPECT_FALSE(store()->hasSaveGame(MoveMode, 0));
}

}  // namespace
