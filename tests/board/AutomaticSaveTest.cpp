/*
 * Plays turns on the game screen and reads slot 0 back through Persistence to see what was written
 * and when. A test enters a made game, taps a move, advances the headless clock to a chosen moment
 * and opens the slot. The opened game is then compared with the board, with the live game or with
 * one opened earlier.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/BoardFixture.h"
#include "model/Game.h"
#include "storage/Persistence.h"

// Slot 0 holds the position the player last saw: it is written when a move's turn has come to
// rest (arrived, exploded and scored, grown, announced), never halfway through one.
namespace {

using sorvel::test::Ball;
using sorvel::test::makeGame;

class AutomaticSaveTest : public sorvel::test::BoardFixture {
  protected:
    // Gives null when the slot yields no game. An opened game is retained and listed in kept, so
    // it stays valid for the rest of the test even when later calls open the slot again.
    Game* saved(GameMode mode) {
        Game* game = Persistence::sharedInstance()->openGame(mode, 0);
        if (game != nullptr) {
            game->retain();
            kept.push_back(game);
        }
        return game;
    }
    void TearDown() override {
        // Each release pairs with the retain in saved, so pointers it gave out must not be used
        // past here.
        for (Game* game : kept) {
            game->release();
        }
        BoardFixture::TearDown();
    }
    void move(Cell from, Cell to) {
        // Each tap also runs one frame, so the turn is already under way on return.
        tapCell(from.row, from.column);
        tapCell(to.row, to.column);
    }

    std::vector<Game*> kept;
};

struct SettleCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    // A function rather than a game, so the game is built inside the running test and not while
    // the table is registered.
    Game* (*make)();
    Cell from;
    Cell to;
    int score;
};

class SettledMoves : public AutomaticSaveTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettledMoves, LeaveTheBoardOnScreenInSlotZero) {
    const SettleCase& settle = GetParam();
    enter(settle.make());
    const GameMode mode = game()->getGameMode();
    move(settle.from, settle.to);
    // A refused move would leave the slot empty too, and the next check would then prove nothing.
    ASSERT_EQ(stateName(), "MOVING");
    EXPECT_FALSE(Persistence::sharedInstance()->hasSaveGame(mode, 0)) << "written mid-turn";
    backend.advance(2.5);  // travel, growth and explosions are over
    Game* slot = saved(mode);
    ASSERT_NE(slot, nullptr);
    sorvel::test::expectViewMatchesModel(board, slot);
    EXPECT_EQ(slot->getScore(), settle.score);
    EXPECT_EQ(slot->getScore(), game()->getScore());
    EXPECT_EQ(slot->getCombo(), game()->getCombo());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettledMoves,
    ::testing::Values(
        SettleCase{"ScoresOnArrival",
                   [] {
                       // Four 2s fill columns 0 to 3 of row 0; the ball from row 8 lands in column
                       // 4 and makes five, for 5 points.
                       return makeGame(EndlessMode,
                                       {{0, 0, 2}, {0, 1, 2}, {0, 2, 2}, {0, 3, 2}, {8, 4, 2}},
                                       {{6, 6, 5}}, 100);
                   },
                   {8, 4},
                   {0, 4},
                   5},
        SettleCase{
            "GrowsWithoutALine",
            [] {
                // The moved 1 and the announced 3, 4 and 5 all differ, so nothing lines up and the
                // score stays 0.
                return makeGame(MoveMode, {{0, 0, 1}}, {{5, 5, 3}, {6, 6, 4}, {7, 7, 5}}, 60);
            },
            {0, 0},
            {0, 3},
            0},
        SettleCase{"GrowsALine",
                   [] {
                       // The moved 1 completes nothing. The announced 2 growing at row 5, column 4
                       // joins the four beside it, so the 5 points come from the growth.
                       return makeGame(MoveMode,
                                       {{5, 0, 2}, {5, 1, 2}, {5, 2, 2}, {5, 3, 2}, {0, 0, 1}},
                                       {{8, 8, 3}, {5, 4, 2}}, 60);
                   },
                   {0, 0},
                   {0, 1},
                   5}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AutomaticSaveTest, WhileATurnIsUnderWaySlotZeroKeepsTheLastRestingPosition) {
    enter(makeGame(EndlessMode, {{0, 0, 1}, {4, 0, 6}}, {{5, 5, 3}, {6, 6, 4}, {7, 7, 5}}, 100));
    move(Cell(0, 0), Cell(0, 3));
    // The first turn has to finish, so that slot 0 holds a resting position for the second one to
    // leave alone.
    backend.advance(2.0);
    Game* rested = saved(EndlessMode);
    ASSERT_NE(rested, nullptr);
    ASSERT_EQ(rested->getValue(Cell(0, 3)), 1);
    move(Cell(4, 0), Cell(4, 8));  // nine cells: 0.45 s on the way, then 0.5 s of growth
    // The steps add up: the looks fall at about 0.2 s, during travel, and 0.6 s, during growth.
    for (double step : {0.2, 0.4}) {
        backend.advance(step);
        Game* now = saved(EndlessMode);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->getValue(Cell(4, 0)), 6) << "after " << step << " s more";
        EXPECT_EQ(now->getBallCount(), rested->getBallCount());
    }
    backend.advance(1.0);
    EXPECT_EQ(saved(EndlessMode)->getValue(Cell(4, 8)), 6);
}

TEST_F(AutomaticSaveTest, UndoSavesThePositionItPutsBack) {
    enter(makeGame(MoveMode, {{0, 0, 1}}, {{5, 5, 3}, {6, 6, 4}, {7, 7, 5}}, 60));
    move(Cell(0, 0), Cell(0, 3));
    backend.advance(2.0);
    // The moved ball and the three that grew.
    ASSERT_EQ(saved(MoveMode)->getBallCount(), 4);
    layer->onUndoClicked(nullptr, engine::ControlEvent::TouchUpInside);
    // The clock is not advanced after the click, so the save must be complete when the handler
    // returns.
    Game* slot = saved(MoveMode);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getBallCount(), 1);
    EXPECT_EQ(slot->getValue(Cell(0, 0)), 1);
    EXPECT_EQ(slot->getCounter(), 60);
    sorvel::test::expectViewMatchesModel(board, slot);
}

TEST_F(AutomaticSaveTest, AGrowthThatEndsTheGameLeavesNoAutomaticSave) {
    // The mover takes an announced cell, whose ball goes to the cell it left; the growth then
    // takes the last free cells and makes no line: the game is over.
    std::initializer_list<Ball> none = {};
    Game* full = makeGame(MoveMode, none, {{8, 7, 5}, {8, 8, 6}}, 30);
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            if (row == 8 && column >= 7) {
                continue;
            }
            // Rows repeat as 1 2 3, 4 5 6 and 7 1 2, so equal colours never run past two in any
            // direction and the full board holds no line.
            full->addBall(Cell(row, column), ((row % 3) * 3 + column % 3) % 7 + 1);
        }
    }
    Persistence::sharedInstance()->saveGame(full, 0);  // the resting position before the move
    enter(full);
    move(Cell(8, 6), Cell(8, 7));
    backend.advance(3.0);
    EXPECT_EQ(full->getGameEnd(), GameEnd::BoardFull);
    // The slot was filled before the move, so finding it empty means the end of the game cleared
    // it.
    EXPECT_FALSE(Persistence::sharedInstance()->hasSaveGame(MoveMode, 0));
}

}  // namespace
