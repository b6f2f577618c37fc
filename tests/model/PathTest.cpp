/*
 * Checks the routes findPath returns and the distance table it prints. relaxedDistances computes
 * the shortest step counts independently, and tests compare them with route lengths and with the
 * printed text. Most route checks go through quietPath, while the tests of the printed table
 * capture standard output themselves. A route lists its cells from start to destination, both
 * included, so n steps give n + 1 cells, and an empty route means that there is no way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/Game.h"
#include "model/ModelTestSupport.h"

namespace {

using sorvel::test::drawBoard;
using sorvel::test::makeGame;
using sorvel::test::placeBalls;

// findPath writes its distance table to standard output; keep it out of the test log.
std::vector<Cell> quietPath(const Game& game, const Cell& from, const Cell& to) {
    // Must live until findPath has returned, as its destructor ends the capture and drops the
    // text. GoogleTest allows one capture of standard output at a time, so this helper cannot be
    // used inside another.
    sorvel::test::QuietStdout quiet;
    return game.findPath(from, to);
}

// Shortest step counts from `from` by relaxing until nothing changes: a different method from
// the game's queue, so the two can check each other. -1 marks unreachable cells.
std::vector<std::vector<int>> relaxedDistances(const Game& game, const Cell& from) {
    std::vector<std::vector<int>> distance(9, std::vector<int>(9, -1));
    distance[from.row][from.column] = 0;
    // Sweeps the board until a whole pass changes nothing. Distances are only ever set or lowered,
    // so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                // Occupied cells keep -1 and so cannot pass a distance on. The start is the
                // exception: its ball is skipped here too, but it was set to 0 above.
                if (!game.isEmpty(row, column)) {
                    continue;
                }
                for (const Cell& n : {Cell(row - 1, column), Cell(row + 1, column),
                                      Cell(row, column - 1), Cell(row, column + 1)}) {
                    // isValid has to come first, because neighbours of edge cells such as (-1, 0)
                    // would index outside the table.
                    if (!game.isValid(n) || distance[n.row][n.column] < 0) {
                        continue;
                    }
                    const int through = distance[n.row][n.column] + 1;
                    // A reference into the table, so a lower value is seen by cells visited later
                    // in the same pass.
                    int& here = distance[row][column];
                    if (here < 0 || through < here) {
                        here = through;
                        changed = true;
                    }
                }
            }
        }
    }
    return distance;
}

// Several shortest routes exist here, and the expected one is fixed by walking back from the
// destination. From (2, 2) the row falls first, through (1, 2) to (0, 2), then the column, so read
// forwards the route goes along row 0 before it climbs.
TEST(FindPath, TieBreakPrefersDownThenLeftWalkingBack) {
    auto game = makeGame();
    placeBalls(*game, {{0, 0, 3}});
    EXPECT_EQ(quietPath(*game, Cell(0, 0), Cell(1, 1)),
              (std::vector<Cell>{Cell(0, 0), Cell(0, 1), Cell(1, 1)}));
    EXPECT_EQ(quietPath(*game, Cell(0, 0), Cell(2, 2)),
              (std::vector<Cell>{Cell(0, 0), Cell(0, 1), Cell(0, 2), Cell(1, 2), Cell(2, 2)}));
}

struct PathCase {
    const char* name;
    Cell from;
    Cell to;
    std::size_t length;  // 0: refused
};

class FindPathTargets : public testing::TestWithParam<PathCase> {};

TEST_P(FindPathTargets, RoutesOrRefuses) {
    const PathCase& c = GetParam();
    auto game = makeGame();
    // The ball to move sits at (4,4); (0,8) is walled in by balls and the board's corner.
    drawBoard(*game, {
                         ".........",
                         ".........",
                         ".........",
                         ".........",
                         "....1....",
                         "....2....",
                         ".......3.",
                         "........4",
                         ".........",
                     });
    placeBalls(*game, {{0, 7, 5}});
    const std::vector<Cell> path = quietPath(*game, c.from, c.to);
    ASSERT_EQ(path.size(), c.length);
    // front and back are undefined on an empty vector, so refused routes stop at the size check.
    if (c.length > 0) {
        EXPECT_EQ(path.front(), c.from);
        EXPECT_EQ(path.back(), c.to);
    }
    // Finding a route must not move or remove a ball.
    EXPECT_EQ(game->getBallCount(), 5);
}

// Lengths count cells. AroundABall needs 5 because (3, 4) is occupied: (4, 4), (4, 3), (3, 3), (2,
// 3), (2, 4). Self gives one cell although its ball occupies the destination, while another ball's
// cell is refused.
INSTANTIATE_TEST_SUITE_P(Cases, FindPathTargets,
                         testing::Values(PathCase{"Occupied", Cell(4, 4), Cell(3, 4), 0},
                                         PathCase{"Self", Cell(4, 4), Cell(4, 4), 1},
                                         PathCase{"Adjacent", Cell(4, 4), Cell(4, 5), 2},
                                         PathCase{"AroundABall", Cell(4, 4), Cell(2, 4), 5},
                                         PathCase{"WalledIn", Cell(4, 4), Cell(0, 8), 0},
                                         PathCase{"OffTheBoard", Cell(4, 4), Cell(9, 4), 0},
                                         PathCase{"FromOffTheBoard", Cell(-1, 4), Cell(4, 5), 0}),
                         sorvel::test::CaseName());

TEST(FindPath, CrossesAnnouncedCells) {
    auto game = makeGame();
    game->generateTest1();  // announces (4,0)
    // A wall across row 4 with its only gap at the announced cell, open from below.
    game->removeBall(Cell(3, 0));
    for (int column = 1; column < 9; ++column) {
        game->addBall(Cell(4, column), 2);
    }
    placeBalls(*game, {{2, 5, 3}});
    const std::vector<Cell> path = quietPath(*game, Cell(2, 5), Cell(6, 5));
    // If an announced cell counted as blocked, row 4 would be closed and there would be no route
    // at all.
    ASSERT_FALSE(path.empty());
    EXPECT_NE(std::find(path.begin(), path.end(), Cell(4, 0)), path.end());
}

TEST(FindPath, RoutesAreShortestStepByStepWalksOverEmptyCells) {
    std::mt19937 rng(7);
    for (int board = 0; board < 40; ++board) {
        auto game = makeGame();
        const int balls = 20 + board;
        // Counts balls rather than attempts, since a random cell may already be taken. The boards
        // range from 20 to 59 balls, so open and nearly closed ones both occur.
        while (game->getBallCount() < balls) {
            game->addBall(Cell(rng() % 9, rng() % 9), 1 + rng() % 7);
        }
        Cell from;
        do {
            from = Cell(rng() % 9, rng() % 9);
        } while (game->isEmpty(from));
        const auto distance = relaxedDistances(*game, from);
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                const Cell to(row, column);
                const std::vector<Cell> path = quietPath(*game, from, to);
                if (to == from) {
                    EXPECT_EQ(path, std::vector<Cell>{from});
                    continue;
                }
                // Covers occupied destinations as well as empty cells that are cut off, since both
                // keep -1.
                if (distance[row][column] < 0) {
                    EXPECT_TRUE(path.empty());
                    continue;
                }
                // The exact length together with the step check below proves a shortest route
                // without fixing which of several equal ones is chosen.
                ASSERT_EQ(path.size(), static_cast<std::size_t>(distance[row][column]) + 1);
                EXPECT_EQ(path.front(), from);
                EXPECT_EQ(path.back(), to);
                EXPECT_TRUE(sorvel::test::walksStepByStepOverEmptyCells(*game, path));
            }
        }
    }
}

// The destination is occupied, so no route exists, yet the full table must still be printed. Row 0
// comes first, unlike in drawBoard's pictures. With nothing in the way the distance from (0, 0) is
// row + column, for example 15 at (8, 7), and the ball at (8, 8) shows as -1.
TEST(FindPath, PrintsTheDistanceTableRowByRow) {
    auto game = makeGame();
    placeBalls(*game, {{0, 0, 1}, {8, 8, 2}});
    std::string expected;
    char entry[8];
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            std::snprintf(entry, sizeof entry, "%3d", row == 8 && column == 8 ? -1 : row + column);
            expected += entry;
        }
        expected += "\n";
    }
    testing::internal::CaptureStdout();
    game->findPath(Cell(0, 0), Cell(8, 8));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
}

TEST(FindPath, PrintsDistancesOfEveryWidthAlongAWindingRoute) {
    // Walls with alternate gaps make one route through the whole board, 48 steps long.
    auto game = makeGame();
    drawBoard(*game, {
                         ".........",
                         ".11111111",
                         ".........",
                         "22222222.",
                         ".........",
                         ".33333333",
                         ".........",
                         "44444444.",
                         "5........",
                     });
    // Gives the expected table, with -1 on the walls and one-digit and two-digit distances along
    // the route, each padded to three characters.
    const auto distance = relaxedDistances(*game, Cell(0, 0));
    std::string expected;
    char entry[8];
    for (const auto& row : distance) {
        for (int value : row) {
            std::snprintf(entry, sizeof entry, "%3d", value);
            expected += entry;
        }
        expected += "\n";
    }
    // Four full rows climbing two rows at a time make 40 steps to (8, 0), and the top row adds 8.
    // Checked before the capture starts, so a fatal failure here leaves standard output alone.
    ASSERT_EQ(distance[8][8], 48);
    testing::internal::CaptureStdout();
    const std::vector<Cell> path = game->findPath(Cell(0, 0), Cell(8, 8));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
    EXPECT_EQ(path.size(), 49u);
    EXPECT_TRUE(sorvel::test::walksStepByStepOverEmptyCells(*game, path));
}

}  // namespace
