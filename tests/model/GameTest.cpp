/*
 * Checks Game's rules one by one on small hand-built boards: cell order, creation and reset,
 * single-cell edits, the game-over rule, copying and the announced balls. Except in the first
 * creation test, games come from makeGame, which retains the game and then drains the autorelease
 * pool, so the test holds the one remaining reference. Each test then sets up its position with
 * placeBalls, fillExcept or generateDefault, makes its calls and reads the result back through the
 * getters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "model/Game.h"
#include "model/ModelTestSupport.h"

namespace {

using sorvel::test::Ball;
using sorvel::test::fillExcept;
using sorvel::test::makeGame;
using sorvel::test::placeBalls;

// The row decides and the column only breaks ties: (4, 7) comes before (5, 0) although 7 is
// greater than 0.
TEST(Cell, OrdersByRowThenColumn) {
    EXPECT_TRUE(Cell(4, 7) < Cell(5, 0));
    EXPECT_TRUE(Cell(5, 0) > Cell(4, 7));
    EXPECT_TRUE(Cell(2, 8) < Cell(3, 0));
    EXPECT_TRUE(Cell(3, 1) > Cell(3, 0));
    EXPECT_TRUE(Cell(4, 7) == Cell(4, 7));
    EXPECT_FALSE(Cell(4, 7) != Cell(4, 7));
    EXPECT_TRUE(Cell(4, 7) != Cell(7, 4));
    // A cell must not be less than itself, or ordered containers such as std::set could not
    // recognise duplicates.
    EXPECT_FALSE(Cell(4, 7) < Cell(4, 7));
    EXPECT_EQ(Cell(), Cell(0, 0));
}

TEST(GameCreate, NewGameIsEmptyAndPendingRelease) {
    // Taken before the game exists, so objects already alive elsewhere cancel out in the final
    // comparison.
    const auto before = engine::Ref::liveObjectCount();
    Game* game = Game::create();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(engine::AutoreleasePool::current().contains(game));
    EXPECT_EQ(game->getEmptyCount(), 81);
    EXPECT_EQ(game->getBallCount(), 0);
    EXPECT_EQ(game->getGameMode(), MoveMode);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(game->getMoveCount(), 0);
    EXPECT_EQ(game->getLineCount(), 0);
    EXPECT_EQ(game->getDuration(), 0);
    EXPECT_EQ(game->getCounter(), 0);
    EXPECT_EQ(game->getCombo(), 0);
    EXPECT_EQ(game->getLastModified(), "");
    EXPECT_EQ(game->getNextBallCount(), 0);
    // The colour slots are readable even while no ball is announced, and give 0 until then.
    for (int i = 0; i < Game::kNextBallSlots; ++i) {
        EXPECT_EQ(game->getNextBallColor(i), 0);
    }
    // The pool holds the only reference, so draining it destroys the game; the pointer must not be
    // used after this.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

// create(mode) leaves the counter at 0 even for a chosen mode; a start value such as time mode's
// 120 appears only after generateDefault.
TEST(GameCreate, WithModeSetsOnlyTheMode) {
    auto game = makeGame(EndlessMode);
    EXPECT_EQ(game->getGameMode(), EndlessMode);
    EXPECT_EQ(game->getCounter(), 0);
    EXPECT_EQ(game->getEmptyCount(), 81);
    EXPECT_EQ(game->getNextBallCount(), 0);
}

// init also puts the mode back to MoveMode, yet the counter and announced balls outlive it, so
// reusing a game through init alone carries them over.
TEST(GameInit, ClearsPlayButKeepsCounterAndAnnouncedBalls) {
    auto game = makeGame(TimeMode);
    game->generateDefault();
    game->setScore(40);
    game->setMoveCount(3);
    game->setLineCount(2);
    game->setDuration(17);
    game->setCombo(2);
    game->setLastModified("01/02/2024");
    // The announced ball is random, so it is read before init and compared with itself rather than
    // with a fixed cell and colour.
    const Cell announced = game->getNextBallCell(1);
    const int color = game->getNextBallColor(1);

    EXPECT_TRUE(game->init());
    EXPECT_EQ(game->getGameMode(), MoveMode);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(game->getMoveCount(), 0);
    EXPECT_EQ(game->getLineCount(), 0);
    EXPECT_EQ(game->getDuration(), 0);
    EXPECT_EQ(game->getCombo(), 0);
    EXPECT_EQ(game->getLastModified(), "");
    EXPECT_EQ(game->getEmptyCount(), 81);
    // This is still the 120 that generateDefault gave the time mode, although the mode is now
    // MoveMode.
    EXPECT_EQ(game->getCounter(), 120);
    EXPECT_EQ(game->getNextBallCount(), 3);
    EXPECT_EQ(game->getNextBallCell(1), announced);
    EXPECT_EQ(game->getNextBallColor(1), color);
}

struct AddBallCase {
    const char* name;
    Cell cell;
    int value;
    bool accepted;
};

class AddBall : public testing::TestWithParam<AddBallCase> {};

// The board starts with a 2 on (4, 4), so an accepted ball makes the count 2 and a refused one
// leaves it at 1. The occupied case offers a 3 there and must still read 2 afterwards.
TEST_P(AddBall, AcceptsOnlyAColourOnAnEmptyCellOfTheBoard) {
    const AddBallCase& c = GetParam();
    auto game = makeGame();
    placeBalls(*game, {{4, 4, 2}});
    EXPECT_EQ(game->addBall(c.cell, c.value), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(game->getValue(c.cell), c.value);
        EXPECT_EQ(game->getBallCount(), 2);
    } else {
        EXPECT_EQ(game->getValue(Cell(4, 4)), 2);
        EXPECT_EQ(game->getBallCount(), 1);
    }
}

// The values sit on both sides of each limit: 0 and 16 are refused while 1 and 15 are taken, and
// row 9 and column -1 lie one step off a board that runs from 0 to 8.
INSTANTIATE_TEST_SUITE_P(Cases, AddBall,
                         testing::Values(AddBallCase{"Zero", Cell(0, 0), 0, false},
                                         AddBallCase{"Negative", Cell(0, 0), -1, false},
                                         AddBallCase{"Sixteen", Cell(0, 0), 16, false},
                                         AddBallCase{"RowNine", Cell(9, 0), 1, false},
                                         AddBallCase{"ColumnMinusOne", Cell(0, -1), 1, false},
                                         AddBallCase{"Occupied", Cell(4, 4), 3, false},
                                         AddBallCase{"One", Cell(0, 0), 1, true},
                                         AddBallCase{"Fifteen", Cell(8, 8), 15, true}),
                         sorvel::test::CaseName());

TEST(GameCells, GetBallIsTheColourOfTheValue) {
    auto game = makeGame();
    // Mirrored cells hold different values, so a swapped row and column would read 7 where 15 is
    // expected.
    placeBalls(*game, {{1, 2, 15}, {2, 1, 7}});
    EXPECT_EQ(game->getBall(Cell(1, 2)), 15);
    EXPECT_EQ(game->getBall(2, 1), 7);
    EXPECT_EQ(game->getBall(Cell(0, 0)), 0);
}

TEST(GameCells, RemoveBallClearsValidCellsAndIgnoresOthers) {
    auto game = makeGame();
    placeBalls(*game, {{0, 0, 3}, {8, 8, 4}});
    game->removeBall(Cell(9, 0));
    game->removeBall(Cell(0, -1));
    EXPECT_EQ(game->getBallCount(), 2);
    // Removing from an empty cell is allowed and changes nothing.
    game->removeBall(Cell(5, 5));
    EXPECT_TRUE(game->isEmpty(5, 5));
    game->removeBall(Cell(8, 8));
    EXPECT_TRUE(game->isEmpty(Cell(8, 8)));
    EXPECT_EQ(game->getBallCount(), 1);
}

TEST(GameCells, MoveBallCarriesTheValue) {
    auto game = makeGame();
    placeBalls(*game, {{2, 3, 6}});
    game->moveBall(Cell(2, 3), Cell(7, 1));
    EXPECT_TRUE(game->isEmpty(Cell(2, 3)));
    EXPECT_EQ(game->getValue(Cell(7, 1)), 6);
    EXPECT_EQ(game->getBallCount(), 1);
}

// Each call could lose the 6 in its own way: clearing the start after writing the same cell,
// clearing it when the target is off the board, or copying the 0 read from an invalid start over
// it.
TEST(GameCells, MoveBallNeverLosesABallOnABadCall) {
    auto game = makeGame();
    placeBalls(*game, {{2, 3, 6}});
    game->moveBall(Cell(2, 3), Cell(2, 3));
    game->moveBall(Cell(2, 3), Cell(9, 3));
    game->moveBall(Cell(-1, 0), Cell(2, 3));
    EXPECT_EQ(game->getValue(Cell(2, 3)), 6);
    EXPECT_EQ(game->getBallCount(), 1);
}

TEST(GameCells, QueriesOffTheBoardReadAsNothing) {
    auto game = makeGame();
    // On a full board a stray index shows up: stored row by row, (0, 9) would land on the ball at
    // (1, 0) instead of reading 0.
    fillExcept(*game, {});
    for (const Cell& cell : {Cell(9, 0), Cell(0, 9), Cell(-1, 4), Cell(4, -1)}) {
        EXPECT_FALSE(game->isValid(cell));
        // Off the board a cell is neither empty nor holding a value, so a false isEmpty alone does
        // not prove that a ball is there.
        EXPECT_FALSE(game->isEmpty(cell));
        EXPECT_EQ(game->getValue(cell), 0);
        EXPECT_EQ(game->getBall(cell), 0);
    }
    EXPECT_TRUE(game->isValid(0, 0));
    EXPECT_TRUE(game->isValid(8, 8));
}

// isMovable says nothing about whether a ball is present; a caller that needs one must also ask
// isEmpty.
TEST(GameCells, EveryCellIsMovableEvenAnEmptyOne) {
    auto game = makeGame();
    placeBalls(*game, {{0, 0, 1}});
    EXPECT_TRUE(game->isMovable(Cell(0, 0)));
    EXPECT_TRUE(game->isMovable(3, 3));
}

struct GameOverCase {
    const char* name;
    // Kept as an int so the table can also hold numbers outside the named modes, such as 7 and -1.
    int mode;
    int counter;
    int emptyCells;
    bool over;
};

class GameOver : public testing::TestWithParam<GameOverCase> {};

TEST_P(GameOver, FollowsTheModeRule) {
    const GameOverCase& c = GetParam();
    auto game = makeGame(static_cast<GameMode>(c.mode));
    game->setCounter(c.counter);
    // Only 0, 1 and 81 work as emptyCells: 81 takes neither branch and leaves the board empty, and
    // another number would stop at the assertion below.
    if (c.emptyCells == 0) {
        fillExcept(*game, {});
    } else if (c.emptyCells == 1) {
        fillExcept(*game, {Cell(4, 4)});
    }
    ASSERT_EQ(game->getEmptyCount(), c.emptyCells);
    EXPECT_EQ(game->isGameOver(), c.over);
}

// Move and time modes look only at the counter: 1 plays on even with a full board, 0 ends even an
// empty one. Other modes look only at the board: action mode at -50 goes on while one cell is
// empty.
INSTANTIATE_TEST_SUITE_P(Modes, GameOver,
                         testing::Values(GameOverCase{"MoveAtOne", MoveMode, 1, 0, false},
                                         GameOverCase{"MoveAtZero", MoveMode, 0, 81, true},
                                         GameOverCase{"MoveBelowZero", MoveMode, -1, 81, true},
                                         GameOverCase{"TimeAtOne", TimeMode, 1, 0, false},
                                         GameOverCase{"TimeAtZero", TimeMode, 0, 81, true},
                                         GameOverCase{"ActionOneEmpty", ActionMode, -50, 1, false},
                                         GameOverCase{"ActionFull", ActionMode, 10, 0, true},
                                         GameOverCase{"EndlessOneEmpty", EndlessMode, 0, 1, false},
                                         GameOverCase{"EndlessFull", EndlessMode, INT_MAX, 0, true},
                                         // A mode from a damaged file ends only on a full board.
                                         GameOverCase{"UnknownOneEmptyCounterZero", 7, 0, 1, false},
                                         GameOverCase{"UnknownFull", 7, 100, 0, true},
                                         GameOverCase{"NegativeModeCounterNegative", -1, -5, 81,
                                                      false},
                                         GameOverCase{"NegativeModeFull", -1, 5, 0, true}),
                         sorvel::test::CaseName());

TEST(GameCopy, IsDeepAndCopiesEveryField) {
    auto original = makeGame(TimeMode);
    srand48(3);
    original->generateDefault();
    // generateDefault puts balls on random cells, so this walks left from the corner to the first
    // empty one. Row 8 must have an empty cell, since isEmpty is also false past column 0.
    Cell extra(8, 8);
    while (!original->isEmpty(extra)) {
        extra.column -= 1;
    }
    original->setScore(35);
    original->setMoveCount(4);
    original->setLineCount(2);
    original->setDuration(61);
    original->setCounter(59);
    original->setCombo(3);
    original->setLastModified("05/06/2024");
    original->addBall(extra, 15);

    auto backup = makeGame();
    *backup = *original;
    // The reference count belongs to the object and not to the game state, so assignment must
    // leave it at the 1 from makeGame.
    EXPECT_EQ(backup->getReferenceCount(), 1u);

    // Expected values are saved now because the edits below redraw the announced balls of the
    // original.
    const int balls = original->getBallCount();
    std::vector<Cell> cells;
    std::vector<int> colors;
    for (int i = 0; i < original->getNextBallCount(); ++i) {
        cells.push_back(original->getNextBallCell(i));
    }
    for (int i = 0; i < Game::kNextBallSlots; ++i) {
        colors.push_back(original->getNextBallColor(i));
    }

    // Edits of the original after the copy must not show through.
    original->removeBall(extra);
    original->setScore(0);
    original->setCounter(0);
    original->setCombo(0);
    original->setLastModified("");
    original->setGameMode(MoveMode);
    // Redrawing the announced balls and moving one would show in the backup if the two games
    // shared that storage.
    original->generateNextBalls();
    original->changeNextBallCell(0);

    EXPECT_EQ(backup->getGameMode(), TimeMode);
    EXPECT_EQ(backup->getScore(), 35);
    EXPECT_EQ(backup->getMoveCount(), 4);
    EXPECT_EQ(backup->getLineCount(), 2);
    EXPECT_EQ(backup->getDuration(), 61);
    EXPECT_EQ(backup->getCounter(), 59);
    EXPECT_EQ(backup->getCombo(), 3);
    EXPECT_EQ(backup->getLastModified(), "05/06/2024");
    EXPECT_EQ(backup->getBallCount(), balls);
    EXPECT_EQ(backup->getValue(extra), 15);
    // Must stop the test on a mismatch, because the loop indexes the saved cells by the backup's
    // own count.
    ASSERT_EQ(backup->getNextBallCount(), static_cast<int>(cells.size()));
    for (int i = 0; i < backup->getNextBallCount(); ++i) {
        EXPECT_EQ(backup->getNextBallCell(i), cells[i]);
    }
    for (int i = 0; i < Game::kNextBallSlots; ++i) {
        EXPECT_EQ(backup->getNextBallColor(i), colors[i]);
    }

    // And the copy works back the other way, as an undo does.
    *original = *backup;
    // The score was zeroed and the extra ball removed above, so 35 and 15 can only have come from
    // the backup.
    EXPECT_EQ(original->getScore(), 35);
    EXPECT_EQ(original->getValue(extra), 15);
    EXPECT_EQ(original->getReferenceCount(), 1u);
}

// With three balls announced, 3 is one past the last. The cell returned then is (0, 0), which is
// also a real cell, so only the colour 0 tells a caller that there is no such ball.
TEST(GameNextBalls, OutOfRangeIndexesReadAsNothing) {
    auto game = makeGame();
    game->generateDefault();
    EXPECT_EQ(game->getNextBallCell(3), Cell());
    EXPECT_EQ(game->getNextBallCell(-1), Cell());
    EXPECT_EQ(game->getNextBallColor(3), 0);
    EXPECT_EQ(game->getNextBallColor(-1), 0);
}

}  // namespace
