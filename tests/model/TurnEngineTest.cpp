/*
 * Drives the turn engine step by step on small prepared boards and checks both the returned result
 * and the game it changed. A move is booked first, then arrives, where it either scores or makes
 * the announced balls grow; a growth stays pending until it is finished by its id, and only then
 * do its lines explode. Clock ticks run beside this and can start growths of their own. The engine
 * works on a game the test owns, so tests read the outcome straight from that game. Undo,
 * finishing all growths at once and a whole turn in one call are checked against the same steps.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"
#include "headless/TemporaryFolder.h"
#include "model/Game.h"
#include "model/ModelTestSupport.h"
#include "model/TurnEngine.h"

// The turn engine on its own: a game, a move or a tick in, the step's result out.
namespace {

using sorvel::test::Ball;
using sorvel::test::drawBoard;
using sorvel::test::fillExcept;
using sorvel::test::GamePtr;
using sorvel::test::makeGame;
using sorvel::test::placeBalls;

// Builds games in an exact state for the tests below. The announcement is set by way of a save
// file, so each test gets its own temporary folder.
class TurnEngineTest : public ::testing::Test {
  protected:
    // Runs after the test body, when its local games are already gone, and before the folder
    // member is destroyed.
    ~TurnEngineTest() override { engine::AutoreleasePool::current().drain(); }

    // The announcement set to exactly these balls, the way a saved game would hold it.
    void announce(Game& game, std::initializer_list<Ball> balls) {
        // Saves the game, swaps only the announced balls in the file and loads it into the same
        // object. The order of the list becomes the order of the slots. A failed ASSERT leaves
        // just this helper, so the calling test carries on with the failure recorded.
        const std::string path = folder.file("made.sav");
        ASSERT_TRUE(game.saveGame(path));
        engine::ValueMap map = engine::Plist::readFile(path)->asMap();
        engine::ValueVector next;
        for (const Ball& ball : balls) {
            next.push_back(engine::ValueVector{
                std::to_string(ball.row), std::to_string(ball.column), std::to_string(ball.color)});
        }
        map.set("next_balls", next);
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(map, path));
        ASSERT_TRUE(game.openGame(path));
    }

    // A game of the mode with the balls, the announcement and the counter.
    GamePtr game(GameMode mode, std::initializer_list<Ball> balls,
                 std::initializer_list<Ball> announced, int counter = 60) {
        GamePtr made = makeGame(mode);
        // The balls have to be on the board before announce, which saves and reloads the whole
        // game. The counter is set last, so it holds whatever makeGame and the reload put there.
        placeBalls(*made, balls);
        announce(*made, announced);
        made->setCounter(counter);
        return made;
    }

    // Counts a cell once for each line it belongs to, so two crossing lines of five give 10
    // although only nine balls are involved.
    static int totalCells(const LineClear& clear) {
        int cells = 0;
        for (const auto& line : clear.lines) {
            cells += static_cast<int>(line.size());
        }
        return cells;
    }

    engine::headless::TemporaryFolder folder;
};

// Four balls of colour 2 on row 0 and one more to bring in: a line of five on arrival.
constexpr std::initializer_list<Ball> kFourInARow = {{0, 0, 2}, {0, 1, 2}, {0, 2, 2}, {0, 3, 2}};

TEST_F(TurnEngineTest, ABookedMoveHasTheBallAtItsTargetAndTheCounterLowered) {
    GamePtr played = game(EndlessMode, {{4, 4, 1}}, {{8, 8, 3}}, 500);
    GamePtr backup = makeGame();
    TurnEngine turn(played.get());
    // startMove changes the board at once, before the ball is said to arrive: the target is taken
    // and the start is free while the travel is still to be shown.
    const MovePlan plan = turn.startMove(Cell(4, 4), Cell(4, 7), backup.get());
    ASSERT_EQ(plan.outcome, MoveOutcome::Moved);
    EXPECT_EQ(plan.path, (std::vector<Cell>{{4, 4}, {4, 5}, {4, 6}, {4, 7}}));
    EXPECT_EQ(plan.counter, 499);
    EXPECT_EQ(played->getCounter(), 499);
    EXPECT_EQ(played->getBall(Cell(4, 7)), 1);
    EXPECT_TRUE(played->isEmpty(Cell(4, 4)));
    EXPECT_TRUE(turn.isTravelling());
    // The backup holds the position before the move.
    EXPECT_EQ(backup->getBall(Cell(4, 4)), 1);
    EXPECT_EQ(backup->getCounter(), 500);
}

TEST_F(TurnEngineTest, PlanningAMoveChangesNothing) {
    GamePtr played = game(MoveMode, {{4, 4, 1}}, {{8, 8, 3}}, 10);
    TurnEngine turn(played.get());
    // Gives the same kind of plan as startMove but books nothing, so the ball, the counter and the
    // travelling state all stay as they were.
    const MovePlan plan = turn.planMove(Cell(4, 4), Cell(0, 0));
    EXPECT_EQ(plan.outcome, MoveOutcome::Moved);
    EXPECT_EQ(played->getBall(Cell(4, 4)), 1);
    EXPECT_EQ(played->getCounter(), 10);
    EXPECT_FALSE(turn.isTravelling());
}

// One row of the table below: the state the move is tried in and the outcome expected. Rows that
// expect Moved are there to show which counters don't stop a move.
struct Refusal {
    const char* name;
    GameMode mode;
    int counter;
    GameEnd end;
    MoveOutcome expected;
};

class RefusedMoves : public TurnEngineTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedMoves, LeaveTheGameAsItWas) {
    const Refusal& refusal = GetParam();
    // The target at (8, 8) is walled in by (7, 8) and (8, 7) when the case needs no path.
    const bool walled = refusal.expected == MoveOutcome::NoPath;
    GamePtr played =
        walled ? game(refusal.mode, {{0, 0, 1}, {7, 8, 2}, {8, 7, 3}}, {{4, 4, 5}}, refusal.counter)
               : game(refusal.mode, {{0, 0, 1}}, {{4, 4, 5}}, refusal.counter);
    played->setGameEnd(refusal.end);
    GamePtr backup = makeGame();
    TurnEngine turn(played.get());
    const MovePlan plan = turn.startMove(Cell(0, 0), Cell(8, 8), backup.get());
    EXPECT_EQ(plan.outcome, refusal.expected);
    // The checks below describe a refused move, so rows that allow the move end here.
    if (refusal.expected == MoveOutcome::Moved) {
        return;
    }
    EXPECT_TRUE(plan.path.empty());
    EXPECT_EQ(played->getBall(Cell(0, 0)), 1);
    EXPECT_EQ(played->getCounter(), refusal.counter);
    // The backup starts as an empty board and the played game has a ball at (0, 0), so a ball here
    // would mean that a refused move had replaced the last undo position.
    EXPECT_TRUE(backup->isEmpty(Cell(0, 0))) << "the undo backup was overwritten";
    EXPECT_FALSE(turn.isTravelling());
    // Nothing was booked, so there is no arrival to handle and the engine says so instead of
    // scoring or growing.
    EXPECT_FALSE(turn.arrive().known);
}

// The last argument names each case after its row. Test names may hold only letters, digits and
// underscores, and must not repeat within the suite.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedMoves,
    ::testing::Values(
        Refusal{"NoPath", MoveMode, 30, GameEnd::NotOver, MoveOutcome::NoPath},
        Refusal{"MovesAtZero", MoveMode, 0, GameEnd::NotOver, MoveOutcome::GameOver},
        Refusal{"MovesBelowZero", MoveMode, -4, GameEnd::NotOver, MoveOutcome::GameOver},
        Refusal{"TimeAtZero", TimeMode, 0, GameEnd::NotOver, MoveOutcome::GameOver},
        Refusal{"TimeBelowZero", TimeMode, -1, GameEnd::NotOver, MoveOutcome::GameOver},
        Refusal{"EndedByThePlayer", EndlessMode, 100, GameEnd::PlayerEnded, MoveOutcome::GameOver},
        Refusal{"BoardFullEnd", ActionMode, 5, GameEnd::BoardFull, MoveOutcome::GameOver},
        // The counter decides nothing in these two modes.
        Refusal{"ActionCounterBelowZero", ActionMode, -7, GameEnd::NotOver, MoveOutcome::Moved},
        Refusal{"EndlessAtZero", EndlessMode, 0, GameEnd::NotOver, MoveOutcome::Moved}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TurnEngineTest, AnArrivalThatCompletesLinesScoresThemAndGrowsNothing) {
    // Row 0 gets its fifth ball and column 4 its fifth: the ball at (0, 4) is in both lines.
    GamePtr played = game(MoveMode,
                          {{0, 0, 2},
                           {0, 1, 2},
                           {0, 2, 2},
                           {0, 3, 2},
                           {1, 4, 2},
                           {2, 4, 2},
                           {3, 4, 2},
                           {4, 4, 2},
                           {8, 0, 2}},
                          {{6, 6, 5}, {7, 7, 6}, {8, 8, 7}});
    // Set to 2 so that the arrival shows one step to 3: two lines made by one move raise the combo
    // once, not twice.
    played->setCombo(2);
    TurnEngine turn(played.get());
    ASSERT_EQ(turn.startMove(Cell(8, 0), Cell(0, 4), nullptr).outcome, MoveOutcome::Moved);
    const Arrival arrival = turn.arrive();
    ASSERT_TRUE(arrival.known);
    EXPECT_EQ(arrival.explosion.lines.size(), 2u);
    EXPECT_EQ(totalCells(arrival.explosion), 10);  // the shared cell in each line
    EXPECT_EQ(arrival.explosion.points, 10);
    EXPECT_EQ(arrival.explosion.combo, 3);
    EXPECT_EQ(played->getScore(), 10);
    // Nine balls lay on the board, four in the row, four in the column and the mover. All of them
    // go, although the lines list ten cells.
    EXPECT_EQ(played->getBallCount(), 0);
    EXPECT_FALSE(arrival.grew);
    // No growth was started, so nothing is pending and the turn is at rest as soon as the ball
    // arrives.
    EXPECT_TRUE(arrival.settled);
    EXPECT_EQ(played->getNextBallCount(), 3) << "the announcement stays";
}

TEST_F(TurnEngineTest, AnArrivalThatScoresNothingGrowsTheAnnouncementAndResetsTheCombo) {
    GamePtr played = game(TimeMode, {{0, 0, 1}}, {{5, 5, 3}, {6, 6, 4}, {7, 7, 5}}, 100);
    played->setCombo(4);
    TurnEngine turn(played.get());
    // The lone ball moves one cell and can't form a line, which is what makes the announced balls
    // grow on arrival.
    turn.startMove(Cell(0, 0), Cell(0, 1), nullptr);
    const Arrival arrival = turn.arrive();
    EXPECT_EQ(arrival.explosion.points, 0);
    EXPECT_EQ(played->getCombo(), 0);
    ASSERT_TRUE(arrival.grew);
    const Growth& growth = arrival.growth;
    ASSERT_EQ(growth.grown.size(), 3u);
    // Growths are listed in the order of the announcement, so index 1 is the second ball.
    EXPECT_EQ(growth.grown[1].cell, Cell(6, 6));
    EXPECT_EQ(growth.grown[1].color, 4);
    EXPECT_EQ(played->getBall(Cell(7, 7)), 5);
    // Room is left on the board, so the next three balls are announced together with the growth.
    // Their cells must be empty, which rules out the cells just filled.
    EXPECT_TRUE(growth.announced);
    EXPECT_EQ(played->getNextBallCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(played->isEmpty(played->getNextBallCell(i)));
    }
    // The turn rests only once the growth has finished.
    EXPECT_FALSE(arrival.settled);
    EXPECT_TRUE(turn.hasPendingGrowth());
    const GrowthEnd end = turn.finishGrowth(growth.id);
    EXPECT_TRUE(end.known);
    EXPECT_TRUE(end.settled);
    // The id is used up by the first call. Code that reports the same end twice gets an unknown
    // result and must not score it again.
    EXPECT_FALSE(turn.finishGrowth(growth.id).known) << "a growth finishes once";
}

TEST_F(TurnEngineTest, LinesMadeByTheGrowthExplodeWhenItFinishes) {
    GamePtr played = game(EndlessMode, {{5, 0, 2}, {5, 1, 2}, {5, 2, 2}, {5, 3, 2}, {0, 0, 1}},
                          {{8, 8, 3}, {5, 4, 2}});
    TurnEngine turn(played.get());
    // The move itself stays away from row 5, so the line there can only come from the announced
    // ball at (5, 4).
    turn.startMove(Cell(0, 0), Cell(0, 1), nullptr);
    const Arrival arrival = turn.arrive();
    ASSERT_TRUE(arrival.grew);
    // Balls are placed when the growth starts but lines are judged when it finishes. Until then
    // the five balls stand and the score stays at 0.
    EXPECT_EQ(played->getBall(Cell(5, 4)), 2) << "the line stands until the growth is done";
    EXPECT_EQ(played->getScore(), 0);
    const GrowthEnd end = turn.finishGrowth(arrival.growth.id);
    EXPECT_EQ(end.explosion.points, 5);
    // The arrival scored nothing and left the combo at 0, so the growth's own line brings it to 1.
    EXPECT_EQ(end.explosion.combo, 1);
    EXPECT_EQ(played->getScore(), 5);
    for (int column = 0; column <= 4; ++column) {
        EXPECT_TRUE(played->isEmpty(Cell(5, column)));
    }
}

TEST_F(TurnEngineTest, AnAnnouncedCellTakenByTheArrivingBall) {
    // Scoring frees the cell again, so the announced ball stays; otherwise it moves away first.
    for (const bool scores : {true, false}) {
        // Names the branch in failure messages, as both runs share the same checks.
        SCOPED_TRACE(scores ? "scores" : "scores nothing");
        GamePtr played =
            scores ? game(MoveMode, {{0, 0, 2}, {0, 1, 2}, {0, 2, 2}, {0, 3, 2}, {8, 0, 2}},
                          {{0, 4, 6}})
                   : game(MoveMode, {{8, 0, 2}}, {{0, 4, 6}});
        TurnEngine turn(played.get());
        turn.startMove(Cell(8, 0), Cell(0, 4), nullptr);
        const Arrival arrival = turn.arrive();
        if (scores) {
            // The mover completes row 0 and explodes with it, so (0, 4) is free again by the time
            // the announcement is looked at.
            EXPECT_TRUE(arrival.relocations.empty());
            EXPECT_EQ(played->getNextBallCell(0), Cell(0, 4));
        } else {
            ASSERT_EQ(arrival.relocations.size(), 1u);
            EXPECT_EQ(arrival.relocations[0].from, Cell(0, 4));
            // Only the change of cell is checked, because on an almost empty board the new place
            // could be one of many.
            EXPECT_NE(arrival.relocations[0].to, Cell(0, 4));
            EXPECT_EQ(played->getBall(Cell(0, 4)), 2) << "the mover keeps its cell";
            // The ball grows in this same arrival, so relocation has to happen first; otherwise it
            // would grow into the cell the mover now holds.
            ASSERT_EQ(arrival.growth.grown.size(), 1u);
            EXPECT_EQ(arrival.growth.grown[0].cell, arrival.relocations[0].to);
        }
    }
}

// The clock's growth in the action mode and a move's growth share these rules.
TEST_F(TurnEngineTest, AGrowthThatFillsTheBoardWithALineWaitsForTheExplosionBeforeEnding) {
    // Three cells are free; the announcement fills them and completes a line of nine in row 8.
    GamePtr played = makeGame(ActionMode);
    fillExcept(*played, {{8, 2}, {8, 3}, {8, 4}});
    drawBoard(*played, {"44...4444"});
    announce(*played, {{8, 2, 4}, {8, 3, 4}, {8, 4, 4}});
    // The tick raises the duration to 2. The action mode grows on such an even second and not on
    // an odd one, as the tick table below shows.
    played->setDuration(1);
    TurnEngine turn(played.get());
    const TickEffects tick = turn.tick();
    ASSERT_TRUE(tick.grew);
    EXPECT_EQ(played->getEmptyCount(), 0);
    EXPECT_EQ(tick.growth.end, GameEnd::NotOver) << "a full board with a line is not over";
    // No cell is free, so new balls can't be announced yet; finishing the growth makes up for it
    // once the line has gone.
    EXPECT_TRUE(tick.growth.announcementWaits);
    EXPECT_EQ(played->getGameEnd(), GameEnd::NotOver);
    const GrowthEnd end = turn.finishGrowth(tick.growth.id);
    // Nine balls in a line bring 25 points where five bring 5, so the points grow faster than the
    // line. The nine freed cells leave room for three announced balls.
    EXPECT_EQ(end.explosion.points, 25);
    EXPECT_TRUE(end.announced);
    EXPECT_EQ(end.end, GameEnd::NotOver);
    EXPECT_EQ(played->getNextBallCount(), 3);
}

TEST_F(TurnEngineTest, AGrowthThatFillsTheBoardWithoutALineEndsTheGame) {
    GamePtr played = makeGame(ActionMode);
    fillExcept(*played, {{8, 2}, {8, 3}});
    // Two balls for two free cells: the board is full and no line is left that could make room.
    announce(*played, {{8, 2, 5}, {8, 3, 6}});
    // The tick brings the duration to 4, an even second, so the growth starts.
    played->setDuration(3);
    TurnEngine turn(played.get());
    const TickEffects tick = turn.tick();
    EXPECT_EQ(tick.growth.end, GameEnd::BoardFull);
    // The two ends are reported apart: the growth carries its own, while the tick's end is for a
    // counter that ran out. The game itself holds the result of either.
    EXPECT_EQ(tick.end, GameEnd::NotOver) << "the growth ended it, not the clock";
    EXPECT_EQ(played->getGameEnd(), GameEnd::BoardFull);
    EXPECT_EQ(turn.planMove(Cell(0, 0), Cell(8, 2)).outcome, MoveOutcome::GameOver);
}

TEST_F(TurnEngineTest, AMoveWhoseGrowthEndsTheGameDoesNotSettle) {
    // The mover takes an announced cell; that ball goes to the cell the mover left, and the
    // growth then fills the board.
    GamePtr played = makeGame(MoveMode);
    fillExcept(*played, {{8, 2}, {8, 3}, {0, 8}});
    announce(*played, {{8, 2, 5}, {8, 3, 6}, {0, 8, 7}});
    played->setCounter(30);
    TurnEngine turn(played.get());
    // After the move the free cells are (8, 2), (8, 3) and (0, 7). The first two are already
    // announced, so the displaced ball has only (0, 7) to go to, and the check below can name it.
    const MovePlan plan = turn.startMove(Cell(0, 7), Cell(0, 8), nullptr);
    ASSERT_EQ(plan.outcome, MoveOutcome::Moved);
    const Arrival arrival = turn.arrive();
    ASSERT_TRUE(arrival.grew);
    ASSERT_EQ(arrival.relocations.size(), 1u) << "the mover took an announced cell";
    EXPECT_EQ(arrival.relocations[0].to, Cell(0, 7));
    EXPECT_EQ(arrival.end, GameEnd::BoardFull);
    // settled is false for two different reasons: a growth still pending, or a game that has
    // ended. Here the end is already known at arrival.
    EXPECT_FALSE(arrival.settled) << "an ended game is not saved to be resumed";
}

// The first fields describe the game before one tick, the rest what has to hold after it.
struct TickCase {
    const char* name;
    GameMode mode;
    int counter;
    int duration;  // before the tick
    bool warning;
    int counterAfter;
    bool shown;
    bool grew;
    GameEnd end;
};

class Ticks : public TurnEngineTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(Ticks, DoWhatTheModeSays) {
    const TickCase& tick = GetParam();
    GamePtr played = game(tick.mode, {{0, 0, 1}}, {{4, 4, 2}, {5, 5, 3}, {6, 6, 4}}, tick.counter);
    played->setDuration(tick.duration);
    TurnEngine turn(played.get());
    const TickEffects effects = turn.tick();
    // The duration rises in every case of the table, even on the tick that ends the game.
    EXPECT_EQ(played->getDuration(), tick.duration + 1);
    EXPECT_EQ(effects.warning, tick.warning);
    EXPECT_EQ(played->getCounter(), tick.counterAfter);
    EXPECT_EQ(effects.counterShown, tick.shown);
    EXPECT_EQ(effects.grew, tick.grew);
    // One ball lies on the board, and a growth adds the three announced ones, so the count tells 1
    // from 4.
    EXPECT_EQ(played->getBallCount(), tick.grew ? 4 : 1);
    EXPECT_EQ(effects.end, tick.end);
    EXPECT_EQ(played->getGameEnd(), tick.end);
}

// A time game warns while the counter it finds is 10 to 1 and ends on the tick that finds 0, not
// on the one that lowers it from 1 to 0. A move game's counter isn't touched by the clock, but the
// tick ends the game once it is 0 or less. The action rows differ only in duration: 2 becomes 3
// and nothing grows, 3 becomes 4 and the balls grow.
INSTANTIATE_TEST_SUITE_P(
    Table, Ticks,
    ::testing::Values(
        TickCase{"TimeEleven", TimeMode, 11, 5, false, 10, true, false, GameEnd::NotOver},
        TickCase{"TimeTen", TimeMode, 10, 5, true, 9, true, false, GameEnd::NotOver},
        TickCase{"TimeOne", TimeMode, 1, 5, true, 0, true, false, GameEnd::NotOver},
        TickCase{"TimeZero", TimeMode, 0, 5, false, 0, false, false, GameEnd::TimeRunOut},
        TickCase{"TimeBelowZero", TimeMode, -3, 5, false, -3, false, false, GameEnd::TimeRunOut},
        TickCase{"MovesLeft", MoveMode, 1, 5, false, 1, false, false, GameEnd::NotOver},
        TickCase{"MovesZero", MoveMode, 0, 5, false, 0, false, false, GameEnd::MovesRunOut},
        TickCase{"MovesBelowZero", MoveMode, -2, 5, false, -2, false, false, GameEnd::MovesRunOut},
        TickCase{"ActionOdd", ActionMode, 0, 2, false, 0, true, false, GameEnd::NotOver},
        TickCase{"ActionEven", ActionMode, 0, 3, false, 0, true, true, GameEnd::NotOver},
        TickCase{"Endless", EndlessMode, 9, 3, false, 9, true, false, GameEnd::NotOver}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TurnEngineTest, ActionModeMovesNeverGrowAndTheClocksGrowthIsNoTurn) {
    GamePtr played = game(ActionMode, {{0, 0, 1}}, {{4, 4, 2}, {5, 5, 3}, {6, 6, 4}}, 0);
    // One second before an even one, so the very next tick grows.
    played->setDuration(1);
    TurnEngine turn(played.get());
    turn.startMove(Cell(0, 0), Cell(0, 1), nullptr);
    // The clock grows the announcement while the ball travels; it never lands on the mover.
    const TickEffects effects = turn.tick();
    // The booked ball already occupies (0, 1), so the growth sees that cell as taken; this is why
    // the move is written to the board before the ball arrives.
    ASSERT_TRUE(effects.grew);
    EXPECT_EQ(played->getBallCount(), 4);
    const Arrival arrival = turn.arrive();
    EXPECT_FALSE(arrival.grew);
    EXPECT_EQ(played->getBall(Cell(0, 1)), 1);
    // The arrival adds no growth of its own in this mode, yet settled covers the whole engine and
    // waits for the one the clock started.
    EXPECT_FALSE(arrival.settled) << "the clock's growth is still to finish";
    EXPECT_TRUE(turn.finishGrowth(effects.growth.id).settled);
}

// givesTheMoveBack is what undo returns, and it also decides whether the counter goes back to its
// old value.
struct UndoCase {
    GameMode mode;
    bool givesTheMoveBack;
};

class Undo : public TurnEngineTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(Undo, RestoresThePositionBeforeTheMove) {
    const UndoCase& undo = GetParam();
    GamePtr played = game(undo.mode, {{0, 0, 1}}, {{4, 4, 2}, {5, 5, 3}, {6, 6, 4}}, 50);
    GamePtr backup = makeGame();
    TurnEngine turn(played.get());
    turn.startMove(Cell(0, 0), Cell(0, 1), backup.get());
    turn.arrive();
    turn.tick();      // a second of play in between
    turn.noteHint();  // asked for at the position the undo takes away
    // The board and the announcement come back in every mode, while the counter does so only in
    // the move and endless modes. The hint count is kept from the present, not taken from the
    // backup.
    EXPECT_EQ(turn.undo(*backup), undo.givesTheMoveBack);
    EXPECT_EQ(played->getHintCount(), 1) << "a hint seen is never given back";
    EXPECT_EQ(played->getBall(Cell(0, 0)), 1);
    // The three balls that may have grown since the move are gone too, whether the move or the
    // clock made them grow.
    EXPECT_EQ(played->getBallCount(), 1);
    EXPECT_EQ(played->getNextBallCell(2), Cell(6, 6));
    EXPECT_FALSE(turn.hasPendingGrowth()) << "the growth belonged to the undone move";
    const int spent = undo.mode == TimeMode ? 2 : 1;  // the move, and in time mode the second
    // Starting at 50, the time mode ends at 48, the action mode at 49, and the two modes that give
    // the move back at 50.
    EXPECT_EQ(played->getCounter(), undo.givesTheMoveBack ? 50 : 50 - spent);
}

INSTANTIATE_TEST_SUITE_P(Table, Undo,
                         ::testing::Values(UndoCase{MoveMode, true}, UndoCase{TimeMode, false},
                                           UndoCase{ActionMode, false},
                                           UndoCase{EndlessMode, true}),
                         [](const auto& param) { return std::to_string(param.param.mode); });

TEST_F(TurnEngineTest, PendingGrowthsFinishTogetherBeforeARebuild) {
    // Two quick moves: the first growth's line still stands when the second ball arrives.
    GamePtr played =
        game(MoveMode, {{5, 0, 2}, {5, 1, 2}, {5, 2, 2}, {5, 3, 2}, {0, 0, 1}}, {{5, 4, 2}});
    TurnEngine turn(played.get());
    turn.startMove(Cell(0, 0), Cell(0, 1), nullptr);
    const Arrival first = turn.arrive();
    ASSERT_TRUE(turn.hasPendingGrowth());
    // Needed before the board is drawn anew, since a growth that is still being shown would lose
    // its own end. The ends are gathered into one result.
    const GrowthEnd end = turn.finishAllGrowths();
    EXPECT_TRUE(end.known);
    EXPECT_EQ(end.explosion.points, 5);
    EXPECT_FALSE(turn.hasPendingGrowth());
    // A late call with the old id finds nothing, so the five points are counted once.
    EXPECT_FALSE(turn.finishGrowth(first.growth.id).known) << "its own end must not count again";
    EXPECT_EQ(played->getScore(), 5);
}

TEST_F(TurnEngineTest, AWholeTurnAtOnceIsTheStepsInOrder) {
    // Seeds the generator so that the drawn start position is the same on each run.
    srand48(11);
    GamePtr stepped = makeGame(MoveMode);
    stepped->generateDefault();
    GamePtr whole = makeGame(MoveMode);
    *whole = *stepped;
    // The first ball to a far empty cell it can reach.
    Cell from;
    // Scans row by row, with i / 9 as the row and i % 9 as the column, and stops at the first cell
    // that holds a ball. The loop below scans backwards for an empty one.
    for (int i = 0; i < 81 && stepped->isEmpty(from); ++i) {
        from = Cell(i / 9, i % 9);
    }
    Cell to(8, 8);
    for (int i = 80; i >= 0 && !stepped->isEmpty(to); --i) {
        to = Cell(i / 9, i % 9);
    }
    srand48(5);
    TurnEngine turn(stepped.get());
    turn.startMove(from, to, nullptr);
    const Arrival arrival = turn.arrive();
    turn.finishGrowth(arrival.growth.id);
    // The same seed as before the stepped turn: both turns draw new announced balls, and without
    // it they would differ by chance.
    srand48(5);
    // Works on the game passed in and finishes the growth itself, so the caller needs neither an
    // engine nor a growth id.
    const Turn played = TurnEngine::playTurn(*whole, from, to);
    EXPECT_EQ(played.move.outcome, MoveOutcome::Moved);
    EXPECT_EQ(played.arrival.growth.grown.size(), arrival.growth.grown.size());
    for (int i = 0; i < 81; ++i) {
        EXPECT_EQ(whole->getValue(i / 9, i % 9), stepped->getValue(i / 9, i % 9)) << i;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(whole->getNextBallCell(i), stepped->getNextBallCell(i));
    }
    // A new move game starts with 60 moves, and the one move played leaves 59.
    EXPECT_EQ(whole->getCounter(), 59);
    EXPECT_TRUE(played.growthEnd.settled);
}

}  // namespace
