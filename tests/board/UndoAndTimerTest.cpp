/*
 * Plays whole games on a board screen under simulated time and checks undo, the once-a-second
 * timer in the four modes, and the ways a game ends. A test builds a Game with makeGame(), hands
 * it to enter(), then taps cells, calls button handlers and advances the backend, and reads the
 * outcome from the model, the board view, the counter text or the topmost screen. The timer acts
 * on full seconds, and the tests look for the result screen 0.3 seconds after the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "engine/scene/Director.h"
#include "model/Game.h"
#include "scenes/ConfirmLayer.h"
#include "scenes/PauseLayer.h"
#include "scenes/ResultLayer.h"
#include "storage/Persistence.h"

namespace {

using sorvel::test::Ball;
using sorvel::test::makeGame;

constexpr const char* kTick = "tick.wav";

class UndoAndTimerTest : public sorvel::test::BoardFixture {
  protected:
    // The second that passes here also counts for the timer, so a mode driven by the clock ticks
    // during a move.
    void move(int fromRow, int fromColumn, int toRow, int toColumn) {
        tapCell(fromRow, fromColumn);
        tapCell(toRow, toColumn);
        backend.advance(1.0);  // arrived and grown
    }
    void undo() { layer->onUndoClicked(nullptr, engine::ControlEvent::TouchUpInside); }

    // The screen on top of the scene stack, when it is one of the given kind.
    template <class T>
    T* topScreen() const {
        // The screen is taken to be the running scene's second child. Null can mean no scene, no
        // second child, or a screen of another kind.
        engine::Scene* running = director()->getRunningScene();
        return running != nullptr && running->getChildrenCount() > 1
                   ? dynamic_cast<T*>(running->getChildren()[1])
                   : nullptr;
    }

    // A board of 78 balls without a line and three empty cells, each announced.
    static Game* nearlyFull(GameMode mode, int counter, int firstColor = 1) {
        // These are the cells the loop below leaves empty out of 81; firstColor sets the colour
        // waiting at (8, 6).
        Game* game = makeGame(mode, {}, {{8, 6, firstColor}, {8, 7, 2}, {8, 8, 3}}, counter);
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                if (row < 8 || column < 6) {
                    // Colours step by 1 along a row, 3 down a column, and 4 or 2 on the diagonals,
                    // never a multiple of 7, so no two touching balls match: (0, 0) is 1, (0, 1)
                    // is 2, (1, 0) is 4.
                    game->addBall(Cell(row, column), (row * 3 + column) % 7 + 1);
                }
            }
        }
        // EXPECT rather than ASSERT, which needs a function returning void.
        EXPECT_TRUE(game->getLines().empty());
        return game;
    }
};

TEST_F(UndoAndTimerTest, UndoPerMode) {
    struct Case {
        GameMode mode;
        bool counterGivenBack;
        bool buttonStaysEnabled;
    };
    for (const Case& c : {Case{MoveMode, true, true}, Case{TimeMode, false, false},
                          Case{ActionMode, false, false}, Case{EndlessMode, true, true}}) {
        SCOPED_TRACE(c.mode);
        // Balls and announced balls are written as row, column, colour; then come the counter,
        // 100, and the score, 40.
        Game* game = makeGame(c.mode, {{0, 0, 1}}, {{8, 8, 5}}, 100, 40);
        enter(game);
        move(0, 0, 0, 4);
        // Read, not written as a number: the second inside move() has already changed a counter
        // that follows the clock, and undo must not give that time back.
        const int counterAfter = game->getCounter();
        const int scoreUpdates = labelScore->sets;
        const int interstitialsBefore = interstitials();
        undo();
        EXPECT_EQ(game->getValue(Cell(0, 0)), 1);
        EXPECT_TRUE(game->isEmpty(Cell(0, 4)));
        EXPECT_TRUE(game->isEmpty(Cell(8, 8)));
        EXPECT_EQ(game->getCounter(), c.counterGivenBack ? 100 : counterAfter);
        EXPECT_EQ(undoButton->isEnabled(), c.buttonStaysEnabled);
        EXPECT_EQ(stateName(), "WAIT");
        EXPECT_EQ(labelScore->sets, scoreUpdates + 1);
        EXPECT_EQ(interstitials(), interstitialsBefore + 1);
        // The view is rebuilt from the restored model.
        EXPECT_NE(board->getBall(Cell(0, 0)), nullptr);
        EXPECT_EQ(board->getBall(Cell(0, 4)), nullptr);
        EXPECT_TRUE(announcedShown(0));
        EXPECT_TRUE(board->isTimerRunning());

        // A second undo restores the same position again.
        undo();
        // undo() calls the handler directly, so this also runs in the two modes whose button has
        // just been disabled.
        EXPECT_EQ(game->getValue(Cell(0, 0)), 1);
        EXPECT_EQ(interstitials(), interstitialsBefore + 2);
        layer->removeFromParent();
    }
}

TEST_F(UndoAndTimerTest, UndoBeforeAnyMoveRestoresTheLoadedPosition) {
    Game* game = makeGame(EndlessMode, {{3, 3, 4}, {0, 0, 1}}, {{8, 8, 5}}, 100, 25);
    enter(game);
    game->removeBall(Cell(3, 3));  // whatever happened since
    // No move has been made, so undo has to fall back on the position the game was entered with,
    // including the ball removed behind its back.
    undo();
    EXPECT_EQ(game->getValue(Cell(3, 3)), 4);
    EXPECT_EQ(game->getScore(), 25);
    EXPECT_NE(board->getBall(Cell(3, 3)), nullptr);
}

TEST_F(UndoAndTimerTest, UndoGivesTheTimerAFullSecond) {
    Game* game = makeGame(TimeMode, {{0, 0, 1}}, {{8, 8, 5}}, 50);
    enter(game);
    backend.advance(0.5);
    undo();
    // If undo kept the half second already used, the tick would come 0.5 seconds after it and the
    // counter would be 49 here. It comes only after 0.9 + 0.1.
    backend.advance(0.9);
    EXPECT_EQ(game->getCounter(), 50);
    backend.advance(0.1);
    EXPECT_EQ(game->getCounter(), 49);
}

TEST_F(UndoAndTimerTest, TimeModeWarnsFromTenAndEndsTheTickAfterZero) {
    Game* game = makeGame(TimeMode, {{0, 0, 1}}, {{8, 8, 5}}, 11);
    enter(game);
    backend.advance(1.0);
    EXPECT_EQ(textCounter->text, "10");
    EXPECT_EQ(count(kTick), 0);
    EXPECT_TRUE(log.contains("Counter: 10"));
    // The step from 11 to 10 was silent; the ten seconds from 10 down to 0 bring ten sounds.
    // Reaching 0 does not yet open the result.
    backend.advance(10.0);
    EXPECT_EQ(textCounter->text, "0");
    EXPECT_EQ(count(kTick), 10);
    EXPECT_EQ(game->getDuration(), 11);
    EXPECT_EQ(topScreen<ResultLayer>(), nullptr);
    // Zero stays on show for one more second; this tick stops the timer, without another tick
    // sound.
    backend.advance(1.0);
    EXPECT_FALSE(board->isTimerRunning());
    backend.advance(0.3);
    ResultLayer* result = topScreen<ResultLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getGameLayer(), layer);
    EXPECT_EQ(count(kTick), 10);
    EXPECT_EQ(count("game_end.mp3"), 1);
}

TEST_F(UndoAndTimerTest, MoveModeEndsTheTickAfterTheSixtiethMove) {
    Game* game = makeGame(MoveMode, {{0, 0, 1}, {4, 4, 2}}, {{8, 8, 5}}, 1);
    enter(game);
    tapCell(0, 0);
    tapCell(0, 1);
    // Ten frames are a sixth of a second, too short for a timer tick, so it is the move that takes
    // the counter from 1 to 0.
    backend.runFrames(10);
    EXPECT_EQ(game->getCounter(), 0);
    EXPECT_EQ(textCounter->text, "0");
    // The game is over for the rules: taps select nothing.
    tapCell(4, 4);
    EXPECT_EQ(board->getSelectedBall(), nullptr);
    // One second for the tick that notices the end, and 0.3 for the result screen.
    backend.advance(1.3);
    EXPECT_NE(topScreen<ResultLayer>(), nullptr);
}

TEST_F(UndoAndTimerTest, AMoveModeCounterBelowZeroEndsTheGame) {
    // Only a damaged save holds one; it ends the game like 0 does.
    enter(makeGame(MoveMode, {{0, 0, 1}}, {{8, 8, 5}}, -3));
    // No move is needed: the first tick finds the counter already used up.
    backend.advance(1.3);
    EXPECT_NE(topScreen<ResultLayer>(), nullptr);
}

TEST_F(UndoAndTimerTest, AMoveFromABallSelectedBeforeTheEndIsRefused) {
    Game* game = makeGame(TimeMode, {{0, 0, 1}}, {{8, 8, 5}}, 1);
    enter(game);
    tapCell(0, 0);
    backend.advance(1.0);  // the counter reaches 0
    // The ball was selected while the game was still on, so this tap asks for a move. It is
    // refused: the state reads MOVING, but the model keeps the ball at (0, 0).
    tapCell(0, 1);
    EXPECT_TRUE(log.contains("Game Over Already!!!"));
    EXPECT_EQ(stateName(), "MOVING");
    EXPECT_EQ(game->getValue(Cell(0, 0)), 1);
    // The state left at MOVING must not keep the next tick from ending the game.
    backend.advance(1.3);
    EXPECT_NE(topScreen<ResultLayer>(), nullptr);
}

TEST_F(UndoAndTimerTest, ActionModeGrowsEveryTwoSecondsWithoutAMove) {
    Game* game = makeGame(ActionMode, {{0, 0, 1}}, {{8, 6, 1}, {8, 7, 2}, {8, 8, 3}}, 0);
    enter(game);
    backend.advance(1.0);
    EXPECT_EQ(game->getBallCount(), 1);
    EXPECT_EQ(textCounter->text, "00:00:01");
    // The second tick grows the three announced balls, 1 + 3 = 4, and the next pair of seconds
    // grows three more, 7.
    backend.advance(1.0);
    EXPECT_EQ(game->getBallCount(), 4);
    EXPECT_EQ(textCounter->text, "00:00:02");
    backend.advance(2.0);
    EXPECT_EQ(game->getBallCount(), 7);
}

TEST_F(UndoAndTimerTest, ActionModeEndsWhenAGrowthFillsTheBoard) {
    enter(nearlyFull(ActionMode, 0));
    backend.advance(2.0);
    EXPECT_EQ(layer->getGame()->getEmptyCount(), 0);
    // The growth itself ends the game, so no further full second is needed as in the modes that
    // count down.
    backend.advance(0.3);
    EXPECT_NE(topScreen<ResultLayer>(), nullptr);
}

TEST_F(UndoAndTimerTest, AGrowthThatFillsTheBoardAndCompletesALineDoesNotEndTheGame) {
    // Row 8 holds four balls of colour 6 beside the announced (8, 6), also of colour 6.
    Game* game = nearlyFull(ActionMode, 0, 6);
    for (int column = 2; column < 6; ++column) {
        game->removeBall(Cell(8, column));
        game->addBall(Cell(8, column), 6);
    }
    // Four in a row are not yet a line; the growth has to complete it.
    ASSERT_TRUE(game->getLines().empty());
    enter(game);
    backend.advance(2.0);
    EXPECT_EQ(game->getEmptyCount(), 0);
    // With the board full there is no cell left to announce a ball in.
    EXPECT_EQ(game->getNextBallCount(), 0);
    backend.advance(0.5);
    // The line exploded and scored, and what it freed gets three new announced balls.
    EXPECT_EQ(game->getScore(), 5);
    EXPECT_EQ(game->getEmptyCount(), 5);
    EXPECT_EQ(game->getNextBallCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(announcedShown(i)) << i;
    }
    // A full second after the growth, a result screen would long be up if filling the board had
    // ended the game.
    backend.advance(0.5);
    EXPECT_EQ(topScreen<ResultLayer>(), nullptr);
    EXPECT_TRUE(board->isTimerRunning());
}

TEST_F(UndoAndTimerTest, EndlessModeShowsItsClock) {
    Game* game = makeGame(EndlessMode, {{0, 0, 1}}, {{8, 8, 5}}, 2147483647);
    game->setDuration(3724);
    enter(game);
    backend.advance(1.0);
    // 3724 + 1 = 3725 seconds: one hour (3600), two minutes (120) and five seconds. The text
    // follows the duration, not the counter.
    EXPECT_EQ(textCounter->text, "01:02:05");
    game->setDuration(359999);
    backend.advance(1.0);
    // 359999 is 99:59:59; one second more widens the hours to three digits instead of wrapping.
    EXPECT_EQ(textCounter->text, "100:00:00");
}

TEST_F(UndoAndTimerTest, TheTimerStopsWhenPauseIsPressed) {
    Game* game = makeGame(TimeMode, {{0, 0, 1}}, {{8, 8, 5}}, 50);
    enter(game);
    backend.advance(0.9);
    layer->showPauseDialog();
    EXPECT_FALSE(board->isTimerRunning());
    // 0.9 + 0.3 passes the full second, so a timer still running would have made the counter 49.
    backend.advance(0.3);
    EXPECT_NE(topScreen<PauseLayer>(), nullptr);
    EXPECT_EQ(topScreen<PauseLayer>()->getGameLayer(), layer);
    EXPECT_EQ(game->getCounter(), 50);
    EXPECT_EQ(game->getDuration(), 0);
}

TEST_F(UndoAndTimerTest, TheTimerStopsWhenTheGameEnds) {
    Game* game = makeGame(TimeMode, {{0, 0, 1}}, {{8, 8, 5}}, 50, 30);
    enter(game);
    backend.advance(0.9);
    layer->onGOClicked(nullptr, engine::ControlEvent::TouchUpInside);
    ConfirmLayer* question = ConfirmLayer::openOver(layer);
    ASSERT_NE(question, nullptr);
    question->answer(true);
    // This again passes the full second, so the unchanged 50 shows that the timer stopped.
    backend.advance(0.3);
    EXPECT_EQ(game->getCounter(), 50);
    ResultLayer* result = topScreen<ResultLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), 30);
}

}  // namespace
