/*
 * Checks that the drawn board agrees with the arithmetic that places balls on it. The tests
 * convert the picture's pixels to points, take off the uneven paddings, divide by nine to get a
 * cell, and then sample pixels where that cell size says each cell should be. The last test checks
 * that the surrounding tray leaves an even margin.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GeneratedTree.h"

namespace {

using sorvel::test::GeneratedTree;

using BoardImage = GeneratedTree;

// The board view's paddings in points (left 2, right 1, top 3, bottom 0) at content scale 2.
constexpr double kScale = 2.0;
constexpr double kPadLeft = 2, kPadRight = 1, kPadTop = 3, kPadBottom = 0;

TEST_F(BoardImage, CellsAreSquareAfterThePaddings) {
    const engine::Image board = image("board.png");
    ASSERT_TRUE(board.isValid());
    const double width = board.getWidth() / kScale;
    const double height = board.getHeight() / kScale;
    // Left plus right (2 + 1) and top plus bottom (3 + 0) both come to 3, so square cells need a
    // square picture.
    EXPECT_EQ(width - 3, height - 3);
    const double cellWidth = (width - kPadLeft - kPadRight) / 9;
    const double cellHeight = (height - kPadTop - kPadBottom) / 9;
    EXPECT_EQ(cellWidth, cellHeight);
    // The width less 3 must divide by nine: 318 points, for instance, would give cells of 35.
    EXPECT_EQ(cellWidth, std::floor(cellWidth)) << "whole points keep cell edges crisp";
}

// Each cell's centre, placed as the board view places a ball (rows from the bottom), shows
// that cell's colour, and neighbours alternate.
TEST_F(BoardImage, BallPositionsLandOnTheDrawnCells) {
    const engine::Image board = image("board.png");
    ASSERT_TRUE(board.isValid());
    const double cell = (board.getWidth() / kScale - kPadLeft - kPadRight) / 9;
    auto centre = [&](int row, int column) {
        const double x = (kPadLeft + (column + 0.5) * cell) * kScale;
        const double yUp = (kPadBottom + (row + 0.5) * cell) * kScale;
        // Pixel rows count down from the top while board rows count up from the bottom, so yUp = 0
        // maps to the last pixel row.
        return board.getPixel(static_cast<int>(x), board.getHeight() - 1 - static_cast<int>(yUp));
    };
    auto edge = [&](int row, int column) {  // just inside the cell's lower-left corner
        const double x = (kPadLeft + column * cell) * kScale + 4;
        const double yUp = (kPadBottom + row * cell) * kScale + 4;
        return board.getPixel(static_cast<int>(x), board.getHeight() - 1 - static_cast<int>(yUp));
    };
    const auto even = centre(0, 0);
    const auto odd = centre(0, 1);
    EXPECT_NE(even, odd);
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            // Cells whose row and column add up to an even number must match (0,0), the others
            // (0,1).
            const auto expected = (row + column) % 2 == 0 ? even : odd;
            EXPECT_EQ(centre(row, column), expected) << row << "," << column;
            // Component 3 is alpha: the cell must be fully opaque even close to its corner.
            EXPECT_EQ(edge(row, column)[3], 255) << row << "," << column;
        }
    }
}

TEST_F(BoardImage, TrayFramesTheBoard) {
    const engine::Image tray = image("bg_board.png");
    const engine::Image board = image("board.png");
    ASSERT_TRUE(tray.isValid());
    EXPECT_EQ(tray.getWidth(), tray.getHeight());
    EXPECT_GT(tray.getWidth(), board.getWidth());
    // An odd difference would leave half a pixel on each side.
    EXPECT_EQ((tray.getWidth() - board.getWidth()) % 2, 0) << "centred on whole pixels";
}

}  // namespace
