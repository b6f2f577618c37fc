#include <gtest/gtest.h>

#include "model/Game.h"
#include "scenes/ScreenFlowFixture.h"
#include "sprites/BallSprite.h"

namespace {

// The selected ball stands out by shape and motion, not by colour alone: a ring around it.
class SelectionLookTest : public sorvel::test::ScreenFlowFixture {
  protected:
    static engine::Node* ringOf(BallSprite* ball) {
        return ball != nullptr ? ball->getChildByName(BallSprite::kSelectionRingName) : nullptr;
    }
    // The cells of the first two balls on the board.
    static void twoBalls(Game* game, Cell& first, Cell& second) {
        int found = 0;
        for (int i = 0; i < 81 && found < 2; ++i) {
            const Cell cell(i / 9, i % 9);
            if (!game->isEmpty(cell)) {
                (found++ == 0 ? first : second) = cell;
            }
        }
    }
};

TEST_F(SelectionLookTest, OnlyTheSelectedBallWearsTheRingAndItGoesWithTheMove) {
    ASSERT_NE(toMenu(), nullptr);
    GameLayer* layer = playMode(EndlessMode);
    ASSERT_NE(layer, nullptr);
    BoardSprite* board = layer->getBoard();
    Cell first, second;
    twoBalls(layer->getGame(), first, second);

    tapAt(worldOf(board, first));
    runFrames(2);
    BallSprite* selected = board->getBall(first);
    ASSERT_EQ(board->getSelectedBall(), selected);
    engine::Node* ring = ringOf(selected);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    // It breathes: its size changes over the second.
    const float before = ring->getScale();
    advance(0.4);
    EXPECT_NE(ringOf(selected)->getScale(), before);

    // Choosing another ball moves the ring.
    tapAt(worldOf(board, second));
    runFrames(2);
    EXPECT_EQ(ringOf(board->getBall(first)), nullptr);
    EXPECT_NE(ringOf(board->getBall(second)), nullptr);

    // A move: the ball arrives plain.
    ASSERT_TRUE(playOneMove(layer));
    advance(2.0);
    int rings = 0;
    for (int i = 0; i < 81; ++i) {
        rings += ringOf(board->getBall(Cell(i / 9, i % 9))) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(rings, 0);
}

}  // namespace
