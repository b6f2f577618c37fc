/*
 * Seeds the C library's drand48 generator and checks that a game's balls and announcements match
 * what an independent copy of that generator predicts. expectGroup turns the copy's numbers into
 * colours and empty-cell ordinals, kthEmpty turns ordinals into cells on a given board, and
 * expectAnnounced compares the outcome with what the game reports. The generator behind srand48
 * and lrand48 is shared by the whole process, so tests reseed it before the calls they measure.
 * Several end by comparing one more lrand48 with the copy's next value, which exposes an extra or
 * absent draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "model/Game.h"
#include "model/ModelTestSupport.h"

namespace {

using sorvel::test::Drand48;
using sorvel::test::fillExcept;
using sorvel::test::makeGame;

// The k-th empty cell (k from 1) in row-major order, read through the public queries.
Cell kthEmpty(const Game& game, int ordinal) {
    int seen = 0;
    for (int row = 0; row < Game::kBoardSize; ++row) {
        for (int column = 0; column < Game::kBoardSize; ++column) {
            // The && skips ++seen for an occupied cell, so ordinals count empty cells alone. On an
            // empty board ordinal 11 is Cell(1, 1): row 0 takes 1 to 9 and Cell(1, 0) takes 10.
            if (game.isEmpty(row, column) && ++seen == ordinal) {
                return Cell(row, column);
            }
        }
    }
    // Reached when the ordinal is below 1 or above the number of empty cells. ADD_FAILURE marks
    // the test as failed without leaving it, so a Cell must still be returned.
    ADD_FAILURE() << "no empty cell " << ordinal;
    return Cell();
}

// Keeps the game's own entry order, so comparing two results checks the count, the cells and their
// order at once.
std::vector<Cell> announcedCells(const Game& game) {
    std::vector<Cell> cells;
    for (int i = 0; i < game.getNextBallCount(); ++i) {
        cells.push_back(game.getNextBallCell(i));
    }
    return cells;
}

// What one generateNextBalls should draw, from the independent generator: three colours,
// then empty-cell ordinals until `wanted` distinct ones were seen.
struct ExpectedGroup {
    std::array<int, 3> colors;
    std::vector<int> drawnOrdinals;  // in drawing order, repeats included
    // Iterates in ascending order, which is the row-major order of the cells and the order in
    // which colours are paired with them.
    std::set<int> ordinals;
};

// Advances rng by as many steps as the game should take, so consecutive calls on one rng predict
// consecutive groups.
ExpectedGroup expectGroup(Drand48& rng, int emptyCount) {
    ExpectedGroup group{};
    // Three colours come before the cells however few cells are empty; swapping the two loops
    // would hand each of them the wrong numbers. A draw of 13 gives colour 13 % 7 + 1 = 7.
    for (int& color : group.colors) {
        color = static_cast<int>(rng.next() % 7) + 1;
    }
    // With no empty cell this is 0, so the loop below is skipped and its modulo by emptyCount
    // never divides by zero.
    const std::size_t wanted = static_cast<std::size_t>(std::min(emptyCount, 3));
    // A repeated ordinal uses up a draw without growing the set. Draws giving 40, 7, 40, 22 take
    // four turns and leave {7, 22, 40}.
    while (group.ordinals.size() < wanted) {
        const int ordinal = static_cast<int>(rng.next() % emptyCount) + 1;
        group.drawnOrdinals.push_back(ordinal);
        group.ordinals.insert(ordinal);
    }
    return group;
}

// The ordinals are counted on `before`, so it must have the same occupied cells as the game had
// when it drew them. The colours are compared in the same ascending order as the cells.
void expectAnnounced(const Game& before, const Game& after, const ExpectedGroup& group) {
    std::vector<Cell> cells;
    for (int ordinal : group.ordinals) {
        cells.push_back(kthEmpty(before, ordinal));
    }
    EXPECT_EQ(announcedCells(after), cells);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(after.getNextBallColor(i), group.colors[i]) << "colour " << i;
    }
}

class DrawOrder : public testing::TestWithParam<long> {};

TEST_P(DrawOrder, GenerateDefaultFollowsTheSeed) {
    const long seed = GetParam();
    auto game = makeGame(MoveMode);
    // Stays empty throughout, because the first group's ordinals refer to a board without balls.
    // Counting on a board that already holds the ball of ordinal 7 would turn ordinal 22 into the
    // cell that used to be the 23rd.
    auto emptyBoard = makeGame(MoveMode);
    srand48(seed);
    game->generateDefault();

    Drand48 rng(seed);
    const ExpectedGroup first = expectGroup(rng, 81);
    // The first group becomes the first three balls, colour i on the i-th cell in row order.
    auto afterFirst = makeGame(MoveMode);
    int i = 0;
    for (int ordinal : first.ordinals) {
        EXPECT_EQ(game->getValue(kthEmpty(*emptyBoard, ordinal)), first.colors[i]);
        // Rebuilds the board as it stood between the two groups, on which the second group's
        // ordinals are counted.
        afterFirst->addBall(kthEmpty(*emptyBoard, ordinal), first.colors[i]);
        ++i;
    }
    EXPECT_EQ(game->getBallCount(), 3);
    // Three of the 81 cells are now taken, so this group is drawn modulo 78.
    const ExpectedGroup second = expectGroup(rng, 78);
    expectAnnounced(*afterFirst, *game, second);
    // Nothing else was drawn: the game's generator and ours are still in step.
    EXPECT_EQ(lrand48(), rng.next());
}

INSTANTIATE_TEST_SUITE_P(Seeds, DrawOrder, testing::Values(1L, 42L, 1717171717L, -7L, 0L));

TEST(DrawOrder, ColoursFollowTheCellsNotTheDrawingOrder) {
    // Find a seed whose first ordinals are not drawn ascending, then check the pairing.
    for (long seed = 1; seed < 100; ++seed) {
        Drand48 probe(seed);
        const ExpectedGroup group = expectGroup(probe, 81);
        // Ascending draws would pass under either pairing rule and prove nothing. With draws 40,
        // 7, 22 the first colour must belong to ordinal 7, not to 40.
        if (std::is_sorted(group.drawnOrdinals.begin(), group.drawnOrdinals.end())) {
            continue;
        }
        auto game = makeGame();
        auto emptyBoard = makeGame();
        srand48(seed);
        ASSERT_EQ(game->generateNextBalls(), 3);
        expectAnnounced(*emptyBoard, *game, group);
        return;
    }
    // Keeps the test from passing without having compared anything if no seed qualifies.
    FAIL() << "no seed with unsorted draws";
}

TEST(DrawOrder, SameSeedSameBoard) {
    auto first = makeGame(EndlessMode);
    auto second = makeGame(EndlessMode);
    srand48(99);
    first->generateDefault();
    // The first game has moved the shared generator on, so it must be reset for the second to see
    // the same numbers.
    srand48(99);
    second->generateDefault();
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            EXPECT_EQ(first->getValue(row, column), second->getValue(row, column));
        }
    }
    EXPECT_EQ(announcedCells(*first), announcedCells(*second));
}

struct DefaultCase {
    const char* name;
    // An int rather than a GameMode, so the table can hold 5 beside the named modes; the test
    // casts it.
    int mode;
    int counter;
};

class GenerateDefault : public testing::TestWithParam<DefaultCase> {};

TEST_P(GenerateDefault, PlacesThreeBallsAnnouncesThreeAndSetsTheCounter) {
    const DefaultCase& c = GetParam();
    auto game = makeGame(static_cast<GameMode>(c.mode));
    // A planted value that shows whether generateDefault sets the counter: the named modes must
    // replace it, while mode 5 expects 33 to survive.
    game->setCounter(33);
    srand48(2024);
    game->generateDefault();
    EXPECT_EQ(game->getCounter(), c.counter);
    EXPECT_EQ(game->getBallCount(), 3);
    EXPECT_EQ(game->getEmptyCount(), 78);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(game->getDuration(), 0);
    const std::vector<Cell> cells = announcedCells(*game);
    ASSERT_EQ(cells.size(), 3u);
    // The set drops duplicates, so a size of 3 means the announced cells are distinct.
    EXPECT_EQ(std::set<Cell>(cells.begin(), cells.end()).size(), 3u);
    EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end()));
    for (const Cell& cell : cells) {
        EXPECT_TRUE(game->isEmpty(cell));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(game->getNextBallColor(i), 1);
        EXPECT_LE(game->getNextBallColor(i), 7);
    }
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const int value = game->getValue(row, column);
            EXPECT_TRUE(value == 0 || (value >= 1 && value <= 7));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, GenerateDefault,
                         testing::Values(DefaultCase{"Move", MoveMode, 60},
                                         DefaultCase{"Time", TimeMode, 120},
                                         DefaultCase{"Action", ActionMode, 0},
                                         DefaultCase{"Endless", EndlessMode, 2147483647},
                                         DefaultCase{"Unknown", 5, 33}),
                         sorvel::test::CaseName());

struct FewCellsCase {
    const char* name;
    std::vector<Cell> empty;  // in row-major order
};

class FewEmptyCells : public testing::TestWithParam<FewCellsCase> {};

TEST_P(FewEmptyCells, AnnouncesWhatIsLeftAndStillDrawsThreeColours) {
    const FewCellsCase& c = GetParam();
    for (long seed : {3L, 77L, 500L}) {
        auto game = makeGame();
        // fillExcept takes an initializer_list, which cannot be built from the case's vector, so
        // the board is filled completely and the wanted cells are emptied afterwards.
        fillExcept(*game, {});
        for (const Cell& cell : c.empty) {
            game->removeBall(cell);
        }
        srand48(seed);
        Drand48 rng(seed);
        // With no empty cell the group costs three draws, for the colours alone. With one it costs
        // four, since any number modulo 1, plus 1, is ordinal 1.
        const ExpectedGroup group = expectGroup(rng, static_cast<int>(c.empty.size()));

        EXPECT_EQ(game->generateNextBalls(), static_cast<int>(c.empty.size()));
        EXPECT_EQ(announcedCells(*game), c.empty);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(game->getNextBallColor(i), group.colors[i]);
        }
        // The ordinal draws went on until every cell had come up, repeats included.
        EXPECT_EQ(lrand48(), rng.next()) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, FewEmptyCells,
    testing::Values(FewCellsCase{"None", {}}, FewCellsCase{"One", {Cell(6, 2)}},
                    FewCellsCase{"Two", {Cell(1, 7), Cell(3, 5)}},
                    FewCellsCase{"Three", {Cell(0, 0), Cell(4, 4), Cell(8, 8)}}),
    sorvel::test::CaseName());

TEST(ChangeNextBallCell, OutOfRangeIndexChangesNothingAndDrawsNothing) {
    // One index below the range, one just past the last of the three entries, and one far beyond.
    for (int index : {-1, 3, 100}) {
        auto game = makeGame();
        srand48(8);
        game->generateDefault();
        const std::vector<Cell> before = announcedCells(*game);
        // Reseeded after the setup, so that the next lrand48 equals the first value of a fresh
        // Drand48(11) only if the call drew nothing.
        srand48(11);
        game->changeNextBallCell(index);
        EXPECT_EQ(announcedCells(*game), before);
        EXPECT_EQ(lrand48(), Drand48(11).next()) << "index " << index;
    }
}

TEST(ChangeNextBallCell, MovesTheTakenEntryToAFreeDistinctCell) {
    for (long seed : {1L, 19L, 123456L}) {
        for (int index = 0; index < 3; ++index) {
            auto game = makeGame();
            srand48(seed);
            game->generateDefault();
            // A ball arrives on announced cell `index`.
            const Cell taken = game->getNextBallCell(index);
            game->addBall(taken, 5);
            const int color = game->getNextBallColor(index);
            std::vector<Cell> others = announcedCells(*game);
            others.erase(others.begin() + index);

            // Expected from the independent generator: redraw while another entry is hit.
            Drand48 rng(seed * 31 + index);
            Cell expected;
            // Four balls leave 77 empty cells, and the other two entries hold two of them, so 75
            // cells can end this loop. Each rejected cell still costs a draw, which the game must
            // match.
            do {
                expected =
                    kthEmpty(*game, static_cast<int>(rng.next() % game->getEmptyCount()) + 1);
            } while (std::find(others.begin(), others.end(), expected) != others.end());

            srand48(seed * 31 + index);
            game->changeNextBallCell(index);
            const std::vector<Cell> cells = announcedCells(*game);
            ASSERT_EQ(cells.size(), 3u);
            // The new cell stays at the same index even if that breaks the row-major order of the
            // list.
            EXPECT_EQ(cells[index], expected);
            EXPECT_TRUE(game->isEmpty(cells[index]));
            EXPECT_EQ(std::set<Cell>(cells.begin(), cells.end()).size(), 3u);
            EXPECT_EQ(game->getNextBallColor(index), color);
            EXPECT_EQ(lrand48(), rng.next());
        }
    }
}

TEST(ChangeNextBallCell, GivesUpWhenNoFreeCellIsLeft) {
    // Three empty cells, all announced; then one is filled without freeing another, which
    // leaves no cell the entry could move to.
    auto game = makeGame();
    fillExcept(*game, {Cell(2, 2), Cell(5, 5), Cell(7, 1)});
    ASSERT_EQ(game->generateNextBalls(), 3);
    game->addBall(Cell(2, 2), 1);
    srand48(4);
    game->changeNextBallCell(0);
    EXPECT_EQ(game->getNextBallCell(0), Cell(2, 2));
    EXPECT_EQ(lrand48(), Drand48(4).next());

    // The board is now full, so a draw modulo the empty count would divide by zero; the entry has
    // to stay where it was.
    fillExcept(*game, {});
    game->changeNextBallCell(1);
    EXPECT_EQ(game->getNextBallCell(1), Cell(5, 5));
}

struct TestBoardCase {
    const char* name;
    void (Game::*generate)();
    std::vector<Cell> balls;
};

class TestBoards : public testing::TestWithParam<TestBoardCase> {};

TEST_P(TestBoards, DrawTheFixedPictureAndAnnounceTheMissingBall) {
    const TestBoardCase& c = GetParam();
    auto game = makeGame(TimeMode);
    srand48(5);
    game->generateDefault();
    game->setScore(12);
    // Saved beforehand because the fixed boards replace entry 0 alone, and the colours behind it
    // must survive although the count drops to 1.
    const int color1 = game->getNextBallColor(1);
    const int color2 = game->getNextBallColor(2);

    ((*game).*c.generate)();
    // Together with the loop below, this shows that the three balls from generateDefault are gone
    // and nothing but the picture remains.
    EXPECT_EQ(game->getBallCount(), static_cast<int>(c.balls.size()));
    for (const Cell& cell : c.balls) {
        EXPECT_EQ(game->getValue(cell), 1);
    }
    ASSERT_EQ(game->getNextBallCount(), 1);
    EXPECT_EQ(game->getNextBallCell(0), Cell(4, 0));
    EXPECT_EQ(game->getNextBallColor(0), 1);
    EXPECT_EQ(game->getNextBallColor(1), color1);
    EXPECT_EQ(game->getNextBallColor(2), color2);
    EXPECT_EQ(game->getCounter(), 120);
    EXPECT_EQ(game->getScore(), 12);
}

// Both pictures lack a ball at (4, 0). Adding it completes column 0 from row 0 to 4, and in the
// second picture also row 4 from column 0 to 4.
INSTANTIATE_TEST_SUITE_P(
    Pictures, TestBoards,
    testing::Values(TestBoardCase{"One",
                                  &Game::generateTest1,
                                  {Cell(0, 0), Cell(0, 1), Cell(1, 0), Cell(1, 1), Cell(2, 0),
                                   Cell(3, 0)}},
                    TestBoardCase{"Two",
                                  &Game::generateTest2,
                                  {Cell(0, 0), Cell(0, 1), Cell(1, 0), Cell(1, 1), Cell(2, 0),
                                   Cell(3, 0), Cell(4, 1), Cell(4, 2), Cell(4, 3), Cell(4, 4)}}),
    sorvel::test::CaseName());

}  // namespace
