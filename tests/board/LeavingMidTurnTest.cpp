#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "model/Game.h"

namespace {

using sorvel::test::Ball;
using sorvel::test::makeGame;

// Faults of the turn that only show when the screen is left and entered again, or when a tap
// meets an animation.
class LeavingMidTurnTest : public sorvel::test::BoardFixture {
  protected:
    // The pause dialog slides over the game screen and is closed again.
    void pauseAndReturn() {
        layer->showPauseDialog();
        backend.advance(0.3);
        ASSERT_EQ(director()->getSceneStackDepth(), 2u);
        director()->popScene();
        backend.runFrames(1);
    }

    void expectViewMatchesModel() { sorvel::test::expectViewMatchesModel(board, game()); }
};

TEST_F(LeavingMidTurnTest, ABallStillTravellingWhenTheScreenIsLeftArrivesOnReturn) {
    enter(makeGame(MoveMode, {{0, 4, 2}, {0, 5, 2}, {0, 6, 2}, {0, 7, 2}, {8, 8, 2}}, {{4, 4, 6}},
                   60));
    tapCell(8, 8);
    tapCell(0, 8);  // nine cells: 0.45 s, longer than the 0.3 s slide
    pauseAndReturn();
    EXPECT_EQ(stateName(), "WAIT");
    EXPECT_EQ(game()->getScore(), 5);
    for (int column = 4; column <= 8; ++column) {
        EXPECT_TRUE(game()->isEmpty(Cell(0, column)));
    }
    expectViewMatchesModel();
}

TEST_F(LeavingMidTurnTest, AGrowthCutOffByLeavingExplodesItsLinesOnReturn) {
    enter(makeGame(MoveMode, {{5, 0, 2}, {5, 1, 2}, {5, 2, 2}, {5, 3, 2}, {0, 0, 1}},
                   {{8, 8, 3}, {5, 4, 2}}, 60));
    tapCell(0, 0);
    tapCell(0, 1);
    backend.runFrames(5);  // arrived: the growth has begun
    ASSERT_TRUE(board->getBall(Cell(5, 4))->isGrowing());
    pauseAndReturn();
    EXPECT_EQ(game()->getScore(), 5);
    for (int column = 0; column <= 4; ++column) {
        EXPECT_TRUE(game()->isEmpty(Cell(5, column)));
    }
    expectViewMatchesModel();
    // The growth's own end, had it survived, must not explode or count again.
    backend.advance(1.0);
    EXPECT_EQ(game()->getScore(), 5);
    EXPECT_EQ(game()->getCombo(), 1);
}

TEST_F(LeavingMidTurnTest, ATapCountsOnceHoweverOftenTheScreenWasCovered) {
    enter(makeGame(MoveMode, {{0, 0, 1}}, {{8, 8, 3}}, 60));
    pauseAndReturn();
    backend.advance(0.3);
    pauseAndReturn();
    backend.advance(0.3);
    log.clear();
    backend.getAudio()->clear();
    tapCell(0, 0);
    EXPECT_EQ(log.countPrefix("GAME: TOUCH POINT "), 1);
    EXPECT_EQ(count("sorvel_hit.mp3"), 1);
    EXPECT_NE(board->getSelectedBall(), nullptr);
}

TEST_F(LeavingMidTurnTest, TappingAGrowingBallKeepsTheGrowthsLines) {
    enter(makeGame(MoveMode, {{5, 0, 2}, {5, 1, 2}, {5, 2, 2}, {5, 3, 2}, {0, 0, 1}},
                   {{8, 8, 3}, {5, 4, 2}}, 60));
    tapCell(0, 0);
    tapCell(0, 1);
    backend.runFrames(5);
    ASSERT_TRUE(board->getBall(Cell(5, 4))->isGrowing());
    tapCell(5, 4);  // the last ball of the group, still growing
    EXPECT_EQ(board->getSelectedBall(), board->getBall(Cell(5, 4)));
    backend.advance(0.5);
    EXPECT_EQ(game()->getScore(), 5);
    EXPECT_TRUE(game()->isEmpty(Cell(5, 4)));
    // The selected ball went with its line: a tap on a free cell moves nothing.
    EXPECT_EQ(board->getSelectedBall(), nullptr);
    backend.advance(1.0);
    tapCell(3, 3);
    EXPECT_EQ(stateName(), "WAIT");
    EXPECT_TRUE(game()->isEmpty(Cell(3, 3)));
}

TEST_F(LeavingMidTurnTest, ABallCaughtByALineOnItsWayStillEndsItsMove) {
    // A growth's explosion (run here by hand) takes the travelling ball with its line; the
    // ball is removed 0.8 s later, before its 0.85 s travel would have ended.
    enter(makeGame(EndlessMode, {{0, 0, 1}, {8, 4, 1}, {8, 5, 1}, {8, 6, 1}, {8, 7, 1}},
                   {{4, 4, 3}}, 100));
    tapCell(0, 0);
    tapCell(8, 8);
    ASSERT_EQ(stateName(), "MOVING");
    EXPECT_EQ(board->explode(), 5);
    backend.advance(1.0);
    EXPECT_EQ(stateName(), "WAIT");
    EXPECT_EQ(game()->getBallCount(), 1);  // nothing scored on arrival: the growth came
    expectViewMatchesModel();
}

TEST_F(LeavingMidTurnTest, UndoAfterReturningRestoresThePositionOfTheReturn) {
    enter(makeGame(EndlessMode, {{0, 0, 1}}, {{8, 8, 3}}, 100));
    tapCell(0, 0);
    tapCell(0, 2);
    backend.advance(1.0);
    pauseAndReturn();
    backend.advance(0.3);
    layer->onUndoClicked(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(game()->getValue(Cell(0, 2)), 1);
    EXPECT_EQ(game()->getBallCount(), 2);
}

TEST_F(LeavingMidTurnTest, TheScoreLabelShrinksForLongScoresAndGrowsBackForShortOnes) {
    Game* game = makeGame(EndlessMode, {{0, 0, 1}}, {{8, 8, 3}}, 100, 1234567);
    enter(game);
    EXPECT_EQ(labelScore->text, "1234567");
    EXPECT_FLOAT_EQ(labelScore->getScale(), 0.18f);
    game->setScore(12345678);  // 8 x 65 = 520 points unscaled
    layer->updateScore();
    EXPECT_FLOAT_EQ(labelScore->getScale(), 1.0f);
    game->setScore(0);
    layer->updateScore();
    EXPECT_EQ(labelScore->text, "0");
    EXPECT_FLOAT_EQ(labelScore->getScale(), 0.18f);
}

}  // namespace
