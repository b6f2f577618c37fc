/*
 * Checks the board's geometry in both directions, from a cell to the centre of its square and from
 * a point back to a cell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "engine/events/KeyCode.h"
#include "model/Game.h"
#include "scenes/ResultLayer.h"
#include "state/MovingState.h"
#include "state/WaitingState.h"

namespace {

using sorvel::test::Ball;
using sorvel::test::makeGame;

class BoardSpriteTest : public sorvel::test::BoardFixture {};

TEST_F(BoardSpriteTest, LaysTheCellsOutInTheBoardImageWithItsPaddings) {
    EXPECT_FLOAT_EQ(board->getPaddingLeft(), 2.0f);
    EXPECT_FLOAT_EQ(board->getPaddingRight(), 1.0f);
    EXPECT_FLOAT_EQ(board->getPaddingTop(), 3.0f);
    EXPECT_FLOAT_EQ(board->getPaddingBottom(), 0.0f);
    EXPECT_EQ(board->getSquareSize(), engine::Size(33, 33));
    // A centre is the padding plus half a square past the cell's index: column 8 gives 2 + 8.5 *
    // 33 = 282.5.
    EXPECT_EQ(board->convertCellToPoint(0, 0), engine::Point(2 + 16.5f, 16.5f));
    EXPECT_EQ(board->convertCellToPoint(Cell(8, 8)), engine::Point(2 + 8.5f * 33, 8.5f * 33));
    EXPECT_EQ(board->getSpriteBoard()->getPosition(), engine::Point(160, 160));

    struct Case {
        engine::Point point;
        Cell cell;
    };
    // The squares end at 2 + 9 * 33 = 299, yet 299.9 still gives column 8. Index 9 starts at 300
    // and is returned unclamped.
    for (const Case& c :
         {Case{{0, 0}, {0, 0}}, Case{{299.9f, 150}, {4, 8}}, Case{{300, 150}, {4, 9}},
          Case{{150, 300}, {9, 4}}, Case{{18.5f, 16.5f}, {0, 0}}, Case{{282.5f, 280.5f}, {8, 8}}}) {
        EXPECT_EQ(board->convertPointToCell(c.point), c.cell) << c.point.x << ", " << c.point.y;
    }
}

}  // namespace
