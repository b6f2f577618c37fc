/*
 * Checks what the player sees when a ball is sent to a cell it cannot reach: a mark on the cell
 * and a shaking ball, both gone soon after. Each test launches the game, pushes a screen whose
 * corner (8, 8) is closed off by balls on (8, 7) and (7, 8), selects the ball on (0, 0) and taps
 * that corner. The position, the counter and the waiting state must come through unchanged.
 */
#include <gtest/gtest.h>

#include "board/GameScreenFlow.h"
#include "board/MadeGame.h"
#include "engine/ui/Sprite.h"
#include "sprites/BallSprite.h"
#include "sprites/BoardSprite.h"
#include "sprites/RefusedMoveSprite.h"
#include "state/BoardState.h"

namespace {

using sorvel::test::makeGame;

// A move to a walled-in cell shows why nothing happened, with the sound off too.
class RefusedMoveFlowTest : public sorvel::test::GameScreenFlow {};

TEST_F(RefusedMoveFlowTest, TheCellIsMarkedAndTheBallShakesThenAllIsAsBefore) {
    ASSERT_TRUE(launch());
    advance(1.0);
    // The top right corner is walled in by two balls.
    GameLayer* layer =
        pushGameScreen(makeGame(MoveMode, {{0, 0, 1}, {8, 7, 2}, {7, 8, 2}}, {{4, 4, 3}}, 60));
    ASSERT_NE(layer, nullptr);
    BoardSprite* board = layer->getBoard();
    tapCell(layer, Cell(0, 0));
    // Fetched before the second tap, because a refused move drops the selection.
    BallSprite* ball = board->getSelectedBall();
    ASSERT_NE(ball, nullptr);
    tapCell(layer, Cell(8, 8));

    engine::Node* mark = board->getSpriteBoard()->getChildByName(RefusedMoveSprite::kName);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getPosition(), board->convertCellToPoint(Cell(8, 8)));
    EXPECT_TRUE(mark->isVisible());
    // The shake moves the picture inside the ball sprite, so its rest position is (0, 0) whichever
    // cell the ball is on.
    engine::Node* picture = ball->getBallImage();
    EXPECT_NE(picture->getActionByTag(RefusedMoveSprite::kShakeTag), nullptr);
    // A sixth of the way through the shake the picture has to be off centre; a check at the very
    // start could still find it at rest.
    advance(RefusedMoveSprite::kShakeSeconds / 6);
    EXPECT_NE(picture->getPosition().x, 0.0f) << "the ball is off its place while it shakes";

    advance(RefusedMoveSprite::kMarkSeconds);
    EXPECT_EQ(board->getSpriteBoard()->getChildByName(RefusedMoveSprite::kName), nullptr);
    EXPECT_EQ(picture->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(board->getState()->getName(), "WAIT");
    EXPECT_EQ(layer->getGame()->getValue(Cell(0, 0)), 1);
    EXPECT_EQ(layer->getGame()->getCounter(), 60);
}

// Refusals in quick succession leave one mark and a ball back in its place.
TEST_F(RefusedMoveFlowTest, RepeatedRefusalsLeaveOneMarkAndTheBallInPlace) {
    ASSERT_TRUE(launch());
    advance(1.0);
    GameLayer* layer =
        pushGameScreen(makeGame(MoveMode, {{0, 0, 1}, {8, 7, 2}, {7, 8, 2}}, {{4, 4, 3}}, 60));
    ASSERT_NE(layer, nullptr);
    BoardSprite* board = layer->getBoard();
    for (int i = 0; i < 3; ++i) {
        // The ball has to be selected anew in every round, since the refusal before it cleared the
        // selection.
        tapCell(layer, Cell(0, 0));
        tapCell(layer, Cell(8, 8));
        advance(0.05);
    }
    // Counted over all children, because a lookup by name gives a single node and would not reveal
    // a second mark.
    int marks = 0;
    for (engine::Node* child : board->getSpriteBoard()->getChildren()) {
        marks += child->getName() == RefusedMoveSprite::kName ? 1 : 0;
    }
    EXPECT_EQ(marks, 1);
    advance(1.0);
    // A shake that starts while the picture is displaced must still bring it back to exactly (0,
    // 0), not to the place where it started.
    EXPECT_EQ(board->getBall(Cell(0, 0))->getBallImage()->getPosition(), engine::Point(0, 0));
}

}  // namespace
