/*
 * Places balls by hand and checks which lines the game finds, in what order, and how it scores
 * them. run and cells describe the same straight run, once as balls to place and once as the cells
 * expected back, so a test builds its input and its expectation from the same start, step and
 * length. The tests cover getLines on whole boards, the four directional scanners it can be
 * compared with, and calculateScore on lines handed to it directly.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "model/Game.h"
#include "model/ModelTestSupport.h"

namespace {

using sorvel::test::Ball;
using sorvel::test::makeGame;
using Line = std::vector<Cell>;

// The step gives the direction: (0, 1) is a row, (1, 0) a column, (1, 1) and (1, -1) the
// diagonals. Ball k lies k steps from start, so run(4, Cell(0, 8), 1, -1, 4) ends at (3, 5).
// Nothing here checks the board's limits.
std::vector<Ball> run(int color, Cell start, int rowStep, int columnStep, int length) {
    std::vector<Ball> balls;
    for (int k = 0; k < length; ++k) {
        balls.push_back({start.row + k * rowStep, start.column + k * columnStep, color});
    }
    return balls;
}

// Lists the cells from start onwards, and as the results are compared as vectors, start must be
// the end of the line that the game reports first.
Line cells(Cell start, int rowStep, int columnStep, int length) {
    Line line;
    for (int k = 0; k < length; ++k) {
        line.push_back(Cell(start.row + k * rowStep, start.column + k * columnStep));
    }
    return line;
}

// The parts must not share a cell: GetLines expects each addBall to succeed and the ball count to
// equal the list's size. Crossing runs therefore leave the shared cell out of one part.
std::vector<Ball> join(std::initializer_list<std::vector<Ball>> parts) {
    std::vector<Ball> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

struct LinesCase {
    const char* name;
    std::vector<Ball> balls;
    // Expected in this order, which in the table is the row-major order of each line's first cell.
    std::vector<Line> lines;
    int score;
};

class GetLines : public testing::TestWithParam<LinesCase> {};

TEST_P(GetLines, FindsOrdersAndScoresEveryLine) {
    const LinesCase& c = GetParam();
    auto game = makeGame();
    for (const Ball& ball : c.balls) {
        // Fatal, because a ball that was not placed would make the line comparison below
        // meaningless.
        ASSERT_TRUE(game->addBall(Cell(ball.row, ball.column), ball.color));
    }
    const std::vector<Line> lines = game->getLines();
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(game->calculateScore(lines), c.score);
    // Finding and scoring lines must leave the balls on the board.
    EXPECT_EQ(game->getBallCount(), static_cast<int>(c.balls.size()));
}

// Each line scores 5 points per ball beyond its fourth, and the lines are added up: lengths 7 and
// 6 give 15 + 10 = 25, and four lines of nine give 4 * 25 = 100. A ball on a crossing counts in
// each of its lines, so the 9 balls of CrossingSharesItsCell make two lines of five and score 10.
// In SameCellFourDirections the shared cell is (4, 4), and the order follows the starts (0, 0),
// (0, 4), (0, 8) and (4, 0), not the direction.
INSTANTIATE_TEST_SUITE_P(
    Boards, GetLines,
    testing::Values(
        LinesCase{"EmptyBoard", {}, {}, 0},
        LinesCase{"FoursMakeNothing",
                  join({run(1, Cell(0, 0), 0, 1, 4), run(2, Cell(2, 0), 1, 0, 4),
                        run(3, Cell(1, 4), 1, 1, 4), run(4, Cell(4, 8), 1, -1, 4)}),
                  {},
                  0},
        LinesCase{"RowOfFive", run(6, Cell(3, 2), 0, 1, 5), {cells(Cell(3, 2), 0, 1, 5)}, 5},
        LinesCase{"ColumnOfNine", run(2, Cell(0, 4), 1, 0, 9), {cells(Cell(0, 4), 1, 0, 9)}, 25},
        LinesCase{"CrossingSharesItsCell",
                  join({run(1, Cell(0, 0), 1, 0, 5), run(1, Cell(4, 1), 0, 1, 4)}),
                  {cells(Cell(0, 0), 1, 0, 5), cells(Cell(4, 0), 0, 1, 5)},
                  10},
        LinesCase{"EndedByAnotherColour",
                  join({run(1, Cell(0, 0), 0, 1, 5), {{0, 5, 2}}, run(1, Cell(0, 6), 0, 1, 3)}),
                  {cells(Cell(0, 0), 0, 1, 5)},
                  5},
        LinesCase{"ColumnBeforeColumn",
                  join({run(1, Cell(0, 0), 1, 0, 5), run(2, Cell(0, 1), 1, 0, 5)}),
                  {cells(Cell(0, 0), 1, 0, 5), cells(Cell(0, 1), 1, 0, 5)},
                  10},
        LinesCase{"BothDiagonals",
                  join({run(4, Cell(0, 0), 1, 1, 5), run(4, Cell(0, 8), 1, -1, 4)}),
                  {cells(Cell(0, 0), 1, 1, 5), cells(Cell(0, 8), 1, -1, 5)},
                  10},
        LinesCase{"LongerLinesScoreMore",
                  join({run(3, Cell(8, 0), 0, 1, 6), run(5, Cell(0, 0), 1, 1, 7)}),
                  {cells(Cell(0, 0), 1, 1, 7), cells(Cell(8, 0), 0, 1, 6)},
                  25},
        LinesCase{"SameCellFourDirections",
                  join({run(7, Cell(4, 0), 0, 1, 9), run(7, Cell(0, 4), 1, 0, 4),
                        run(7, Cell(5, 4), 1, 0, 4), run(7, Cell(0, 0), 1, 1, 4),
                        run(7, Cell(5, 5), 1, 1, 4), run(7, Cell(0, 8), 1, -1, 4),
                        run(7, Cell(5, 3), 1, -1, 4)}),
                  {cells(Cell(0, 0), 1, 1, 9), cells(Cell(0, 4), 1, 0, 9),
                   cells(Cell(0, 8), 1, -1, 9), cells(Cell(4, 0), 0, 1, 9)},
                  100}),
    sorvel::test::CaseName());

// The announced ball at (4, 0) ends the column and starts the row. The column is listed first
// because it begins at (0, 0), ahead of (4, 0).
TEST(GetLines, SecondTestBoardGrownGivesBothLinesVerticalFirst) {
    auto game = makeGame();
    game->generateTest2();
    ASSERT_TRUE(game->addBall(game->getNextBallCell(0), game->getNextBallColor(0)));
    const std::vector<Line> lines = game->getLines();
    // Fatal, so that the indexing below cannot run past a shorter result.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], cells(Cell(0, 0), 1, 0, 5));
    EXPECT_EQ(lines[1], cells(Cell(4, 0), 0, 1, 5));
    EXPECT_EQ(game->calculateScore(lines), 10);
}

// The neighbouring balls at (0, 1) and (1, 1) have the same colour but must not add a line or a
// cell to the result.
TEST(GetLines, FirstTestBoardGrownGivesOneColumn) {
    auto game = makeGame();
    game->generateTest1();
    ASSERT_TRUE(game->addBall(game->getNextBallCell(0), game->getNextBallColor(0)));
    EXPECT_EQ(game->getLines(), std::vector<Line>{cells(Cell(0, 0), 1, 0, 5)});
}

// Every board line of five or more cells holding a run of five at each place along it, and held
// whole: a line or a place the scan passes over shows here.
TEST(GetLines, FindsARunAnywhereOnEveryLine) {
    const Cell steps[] = {Cell(0, 1), Cell(1, 0), Cell(1, 1), Cell(1, -1)};
    const auto onBoard = [](const Cell& cell) {
        return cell.row >= 0 && cell.row < 9 && cell.column >= 0 && cell.column < 9;
    };
    // Counts the boards tried, so that a mistake in the skipping conditions cannot quietly reduce
    // the coverage.
    int boards = 0;
    for (const Cell& step : steps) {
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                const auto along = [&](int k) {
                    return Cell(row + k * step.row, column + k * step.column);
                };
                // A step backwards that stays on the board means that this line is handled from an
                // earlier cell, so each line is taken once. For step (1, -1), Cell(0, 4) qualifies
                // because one step back is (-1, 5).
                if (onBoard(along(-1))) {
                    continue;  // not the first cell of its line
                }
                // From Cell(0, 4) with step (1, -1) the walk reaches (4, 0) and stops at length 5,
                // the shortest line that can hold a run of five.
                int length = 0;
                while (onBoard(along(length))) {
                    ++length;
                }
                if (length < 5) {
                    continue;
                }
                // On a line of exactly five cells both values are 5, so that board is tried and
                // counted twice.
                for (int runLength : {5, length}) {
                    for (int offset = 0; offset + runLength <= length; ++offset) {
                        auto game = makeGame();
                        for (const Ball& ball :
                             run(6, along(offset), step.row, step.column, runLength)) {
                            game->addBall(Cell(ball.row, ball.column), ball.color);
                        }
                        EXPECT_EQ(game->getLines(),
                                  std::vector<Line>{
                                      cells(along(offset), step.row, step.column, runLength)})
                            << "line from " << row << "," << column << " step " << step.row << ","
                            << step.column << ", run of " << runLength << " at " << offset;
                        ++boards;
                    }
                }
            }
        }
    }
    // Rows and columns: 9 lines each, 5 places and the whole line. Each diagonal direction:
    // 25 places on its 9 lines of 5 to 9 cells, and the 9 whole lines.
    EXPECT_EQ(boards, 2 * 9 * 6 + 2 * (25 + 9));
}

struct ScannerCase {
    const char* name;
    // The four scanners share this signature, which lets one test body call whichever the case
    // names.
    std::vector<Cell> (Game::*scan)(const Cell&) const;
    Cell start;
    int rowStep;
    int columnStep;
    int length;
};

class Scanners : public testing::TestWithParam<ScannerCase> {};

TEST_P(Scanners, GiveTheSameOrderedRunFromAnyOfItsCells) {
    const ScannerCase& c = GetParam();
    auto game = makeGame();
    for (const Ball& ball : run(3, c.start, c.rowStep, c.columnStep, c.length)) {
        game->addBall(Cell(ball.row, ball.column), ball.color);
    }
    // A different colour just past each end must not join the run.
    const Cell before(c.start.row - c.rowStep, c.start.column - c.columnStep);
    // For a run that reaches the edge these cells are off the board, such as (5, -1) and (5, 9)
    // for the full row, so the addBall results are not checked.
    const Cell after(c.start.row + c.length * c.rowStep, c.start.column + c.length * c.columnStep);
    game->addBall(before, 4);
    game->addBall(after, 4);

    const Line expected = cells(c.start, c.rowStep, c.columnStep, c.length);
    // Starting from the middle or the far end must give the same list, which requires the scan to
    // look both ways and still report the cells from the same end.
    for (const Cell& from : expected) {
        EXPECT_EQ(((*game).*c.scan)(from), expected) << "from " << from.row << "," << from.column;
    }
}

// The vertical case has three cells: the scanners return runs of any length, and the minimum of
// five belongs to getLines.
INSTANTIATE_TEST_SUITE_P(
    Directions, Scanners,
    testing::Values(ScannerCase{"Horizontal", &Game::getHorizontalLine, Cell(2, 1), 0, 1, 6},
                    ScannerCase{"HorizontalFullRow", &Game::getHorizontalLine, Cell(5, 0), 0, 1, 9},
                    ScannerCase{"Vertical", &Game::getVerticalLine, Cell(1, 6), 1, 0, 3},
                    ScannerCase{"MainDiagonal", &Game::getMainDiagonalLine, Cell(1, 2), 1, 1, 5},
                    ScannerCase{"SubDiagonal", &Game::getSubDiagonalLine, Cell(0, 7), 1, -1, 7},
                    ScannerCase{"SubDiagonalCorner", &Game::getSubDiagonalLine, Cell(0, 8), 1, -1,
                                9}),
    sorvel::test::CaseName());

TEST(Scanners, CompareStoredValuesNotColours) {
    // 17 reads as colour 1 but is stored differently, so it breaks a row of 1s.
    auto game = makeGame();
    for (int column = 0; column < 5; ++column) {
        game->addBall(Cell(0, column), 1);
    }
    ASSERT_TRUE(game->makeComp(0, 2, 17));
    // Without this the test would prove nothing: the colours of all five cells have to agree, so
    // that only the stored value can break the row.
    ASSERT_EQ(game->getBall(Cell(0, 2)), 1);
    // Column 2 ends the run after columns 0 and 1, and seen from itself it is a run of one.
    // Columns 3 and 4 remain apart, so no five are left.
    EXPECT_EQ(game->getHorizontalLine(Cell(0, 0)), cells(Cell(0, 0), 0, 1, 2));
    EXPECT_EQ(game->getHorizontalLine(Cell(0, 2)), cells(Cell(0, 2), 0, 1, 1));
    EXPECT_TRUE(game->getLines().empty());
}

// Equal balls on both sides tempt a scan to join across the gap, and the empty cell itself must
// not be reported as a run of one.
TEST(Scanners, EmptyCellGivesAnEmptyRun) {
    auto game = makeGame();
    game->addBall(Cell(3, 4), 2);
    game->addBall(Cell(3, 6), 2);
    const Cell empty(3, 5);
    EXPECT_TRUE(game->getHorizontalLine(empty).empty());
    EXPECT_TRUE(game->getVerticalLine(empty).empty());
    EXPECT_TRUE(game->getMainDiagonalLine(empty).empty());
    EXPECT_TRUE(game->getSubDiagonalLine(empty).empty());
}

TEST(CalculateScore, FivePointsPerBallBeyondTheFourth) {
    auto game = makeGame();
    for (int length = 5; length <= 9; ++length) {
        // The board is empty here, so the score comes from the lengths of the lines passed in and
        // not from the balls: 5 for five cells, up to 25 for nine.
        EXPECT_EQ(game->calculateScore({cells(Cell(0, 0), 1, 0, length)}), 5 * (length - 4));
    }
    EXPECT_EQ(game->calculateScore({}), 0);
    // The combo must not affect the result: two lines of five still give 5 + 5, although they
    // share (0, 0).
    game->setCombo(5);
    EXPECT_EQ(game->calculateScore({cells(Cell(0, 0), 1, 0, 5), cells(Cell(0, 0), 0, 1, 5)}), 10);
}

}  // namespace
