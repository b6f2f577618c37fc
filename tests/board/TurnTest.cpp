/*
 * Follows a turn from the selecting tap to the end of the growth or explosion it causes. A test
 * enters a made game, taps a ball and a target, and runs frames until the moving state gives way
 * to the waiting one. The model and the ball table change at the tap, while sprites, score label
 * and growth catch up later, so the moment of a check matters as much as its value. On arrival a
 * line explodes and nothing grows; without a line the announced balls grow, except in action mode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "model/Game.h"
#include "state/MovingState.h"
#include "state/WaitingState.h"
#include "storage/Persistence.h"

namespace {

using sorvel::test::Ball;
using sorvel::test::makeGame;

// Selecting a ball plays the first, a move that starts the second and a refused move the third.
// The last is played once for each exploding ball.
constexpr const char* kHit = "sorvel_hit.mp3";
constexpr const char* kMove = "sorvel_move.mp3";
constexpr const char* kCantMove = "sorvel_cantmove.mp3";
constexpr const char* kExplode = "sorvel_explode.mp3";

class TurnTest : public sorvel::test::BoardFixture {
  protected:
    // Frames from the tap on the target to the arrival, the tap's own frame included.
    int framesToArrive() {
        // Starts at one for the frame the tap has already run. The limit of 200 ends the loop
        // should the state never leave MOVING. On return the arrival has just happened, so growths
        // and explosions have only begun.
        int frames = 1;
        while (stateName() == "MOVING" && frames < 200) {
            backend.runFrames(1);
            ++frames;
        }
        return frames;
    }
    // Counts everything on the board picture: balls, announced balls and balls still exploding,
    // which the ball table no longer holds.
    int sprites() const { return static_cast<int>(board->getSpriteBoard()->getChildrenCount()); }
};

TEST_F(TurnTest, TheStatesNameThemselvesAndAskForTheirBoard) {
    const std::string assertion =
        "Assert failed: spriteBoard != nullptr (Classes/state/BoardState, function update, line "
        "27)";
    // Two states of each kind, one without a board and one with it. The two without a board log
    // the assertion in update, yet all four still log their names.
    BoardState* states[] = {WaitingState::create(nullptr), MovingState::create(nullptr),
                            WaitingState::create(board), MovingState::create(board)};
    for (BoardState* state : states) {
        state->update(0.0f);
        state->logState();
    }
    EXPECT_EQ(log.count(assertion), 2);
    EXPECT_EQ(log.count("GAME: WAIT"), 2);
    EXPECT_EQ(log.count("GAME: MOVING"), 2);
    // Until a move gives it a target, a moving state holds (-1, -1), which is no cell of the
    // board.
    EXPECT_EQ(dynamic_cast<MovingState*>(states[3])->getTargetCell(), Cell(-1, -1));
    EXPECT_FALSE(states[2]->getDone());
}

TEST_F(TurnTest, TappingBallsSelectsThemWithTheHitSound) {
    enter(makeGame(MoveMode, {{0, 0, 1}, {4, 4, 2}}, {{8, 8, 3}}, 60));
    tapCell(0, 0);
    EXPECT_EQ(board->getSelectedBall(), board->getBall(Cell(0, 0)));
    EXPECT_TRUE(board->getBall(Cell(0, 0))->isSelected());
    EXPECT_EQ(count(kHit), 1);

    tapCell(4, 4);
    EXPECT_EQ(board->getSelectedBall(), board->getBall(Cell(4, 4)));
    EXPECT_FALSE(board->getBall(Cell(0, 0))->isSelected());

    // A second tap on the selected ball does not deselect it.
    tapCell(4, 4);  // selected anew: sound and loop again
    EXPECT_EQ(count(kHit), 3);
    EXPECT_TRUE(board->getBall(Cell(4, 4))->isSelected());
    EXPECT_EQ(stateName(), "WAIT");
}

TEST_F(TurnTest, TappingAnEmptyCellWithNothingSelectedDoesNothing) {
    enter(makeGame(MoveMode, {{0, 0, 1}}, {{8, 8, 3}}, 60));
    backend.getAudio()->clear();
    tapCell(3, 3);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(stateName(), "WAIT");
    EXPECT_EQ(game()->getCounter(), 60);
}

TEST_F(TurnTest, TouchesOutsideOrOnTheFarEdgesOfTheBoardAreIgnored) {
    enter(makeGame(MoveMode, {{0, 0, 1}}, {{8, 8, 3}}, 60));
    engine::Sprite* image = board->getSpriteBoard();
    // A negative coordinate is off the picture. At 300 the touch still counts as on the picture
    // but belongs to no cell, so the two far-edge taps are turned away by the later check with its
    // own message.
    backend.tap(image->convertToWorldSpace(engine::Point(-1, 10)));
    backend.tap(image->convertToWorldSpace(engine::Point(300, 10)));
    backend.tap(image->convertToWorldSpace(engine::Point(10, 300)));
    backend.runFrames(1);
    EXPECT_EQ(log.count("GAME: TOUCH OUTSIDE THE BOARD"), 1);
    EXPECT_EQ(log.count("Invalid cell! Ignore!!!"), 2);
    EXPECT_EQ(log.countPrefix("GAME: TOUCH POINT "), 3);
}

TEST_F(TurnTest, AMoveBacksTheOldPositionUpTravelsAndGrows) {
    enter(makeGame(MoveMode, {{0, 0, 1}, {5, 5, 2}}, {{8, 6, 3}, {8, 7, 4}, {8, 8, 5}}, 60));
    // Switched off by hand so that the check below proves the move itself enables it.
    undoButton->setEnabled(false);
    tapCell(0, 0);
    // Taken after the selection, so the single update expected later belongs to the move.
    const int labelUpdates = textCounter->sets;
    tapCell(0, 3);

    EXPECT_EQ(stateName(), "MOVING");
    EXPECT_EQ(effects(), (std::vector<std::string>{"slide_in.mp3", kHit, kMove}));
    EXPECT_EQ(board->getSelectedBall(), nullptr);
    EXPECT_EQ(log.count("Diselect ball!"), 1);
    EXPECT_TRUE(undoButton->isEnabled());
    // The model and the ball table have the ball at its target at once.
    EXPECT_EQ(game()->getValue(Cell(0, 3)), 1);
    EXPECT_TRUE(game()->isEmpty(Cell(0, 0)));
    EXPECT_EQ(board->getBall(Cell(0, 0)), nullptr);
    ASSERT_NE(board->getBall(Cell(0, 3)), nullptr);
    // The travelling ball is drawn above the others and drops back to order 0 on arrival.
    EXPECT_EQ(board->getBall(Cell(0, 3))->getLocalZOrder(), 1);
    EXPECT_EQ(game()->getCounter(), 59);
    EXPECT_EQ(textCounter->text, "59");
    EXPECT_EQ(textCounter->sets, labelUpdates + 1);
    // The undo backup holds the position before the move; slot 0 waits for the turn to rest.
    EXPECT_FALSE(Persistence::sharedInstance()->hasSaveGame(MoveMode, 0));
    EXPECT_EQ(board->getBackup()->getValue(Cell(0, 0)), 1);
    EXPECT_TRUE(board->getBackup()->isEmpty(Cell(0, 3)));
    EXPECT_EQ(board->getBackup()->getCounter(), 60);

    // Four path cells, the source included: 0.2 s.
    EXPECT_EQ(framesToArrive(), 12);
    BallSprite* moved = board->getBall(Cell(0, 3));
    EXPECT_EQ(moved->getPosition(), board->convertCellToPoint(0, 3));
    EXPECT_EQ(moved->getLocalZOrder(), 0);
    // Nothing scored: the three announced balls grow and three new ones are announced.
    for (const Cell& cell : {Cell(8, 6), Cell(8, 7), Cell(8, 8)}) {
        EXPECT_FALSE(game()->isEmpty(cell));
        ASSERT_NE(board->getBall(cell), nullptr);
        EXPECT_TRUE(board->getBall(cell)->isGrowing());
    }
    EXPECT_EQ(game()->getNextBallCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(announcedShown(i)) << i;
    }
    EXPECT_TRUE(log.contains("Next ball count: 3"));
    // Two balls from the start, three growing and three newly announced make eight sprites.
    EXPECT_EQ(sprites(), 2 + 3 + 3);
    backend.advance(0.5);
    EXPECT_FALSE(board->getBall(Cell(8, 8))->isGrowing());
    // Three growths count down as they end: 2 is logged once on the way and 0 once at the end.
    EXPECT_EQ(log.count("Countdown for grow done: 0"), 1);
    EXPECT_EQ(log.count("Countdown for grow done: 2"), 1);
}

TEST_F(TurnTest, AWaitingStateThatHandedOverSaysSoAndCarriesOn) {
    enter(makeGame(MoveMode, {{0, 0, 1}}, {{8, 8, 3}}, 60));
    auto* waiting = dynamic_cast<BoardState*>(board->getState());
    ASSERT_NE(waiting, nullptr);
    // The move replaces the board's state, so the test holds its own reference to keep the old one
    // alive until the release at the end.
    waiting->retain();
    tapCell(0, 0);
    tapCell(0, 3);
    ASSERT_TRUE(waiting->getDone());
    // Cleared so that the counts below cover only the direct call to handleInput.
    log.clear();
    waiting->handleInput(board->getSpriteBoard()->convertToWorldSpace(engine::Point(-5, -5)));
    EXPECT_EQ(log.countPrefix("GAME: TOUCH POINT "), 1);
    EXPECT_EQ(log.count("GAME: CURRENTLY, THIS STATE HAS DONE"), 1);
    EXPECT_EQ(log.count("GAME: TOUCH OUTSIDE THE BOARD"), 1);
    waiting->release();
}

TEST_F(TurnTest, TheTravelLastsOneStepPerPathCell) {
    struct Case {
        Cell target;
        int frames;
    };
    // A path cell takes 0.05 s, three frames, and the source counts as one. From (0, 0) the target
    // (0, 1) makes 2 cells and 6 frames, (2, 2) makes 5 and 15, and (0, 8) makes 9 and 27.
    for (const Case& c : {Case{{0, 1}, 6}, Case{{2, 2}, 15}, Case{{0, 8}, 27}}) {
        enter(makeGame(EndlessMode, {{0, 0, 1}}, {{8, 8, 5}}, 100));
        tapCell(0, 0);
        tapCell(c.target.row, c.target.column);
        EXPECT_EQ(framesToArrive(), c.frames) << c.target.row << "," << c.target.column;
        // Takes the old screen away before the next round enters a new one.
        layer->removeFromParent();
    }
}

TEST_F(TurnTest, AnUnreachableCellCostsNothing) {
    // A score of 15 rather than 0, so that a reset would show as well as a gain. Corner (8, 8) has
    // just two neighbours, and both hold balls.
    Game* given = makeGame(MoveMode, {{0, 0, 1}, {7, 8, 2}, {8, 7, 2}}, {{4, 4, 3}}, 60, 15);
    enter(given);
    tapCell(0, 0);
    const int labelUpdates = textCounter->sets;
    tapCell(8, 8);
    EXPECT_EQ(count(kCantMove), 1);
    EXPECT_EQ(count(kMove), 0);
    EXPECT_TRUE(log.contains("No path"));
    EXPECT_EQ(stateName(), "WAIT");
    EXPECT_EQ(board->getSelectedBall(), nullptr);
    EXPECT_FALSE(board->getBall(Cell(0, 0))->isSelected());
    EXPECT_EQ(game()->getCounter(), 60);
    EXPECT_EQ(game()->getScore(), 15);
    EXPECT_EQ(game()->getValue(Cell(0, 0)), 1);
    EXPECT_FALSE(Persistence::sharedInstance()->hasSaveGame(MoveMode, 0));
    EXPECT_EQ(board->getBackup()->getValue(Cell(0, 0)), 1);
    // The refused move still sets the counter label once, to an unchanged number.
    EXPECT_EQ(textCounter->sets, labelUpdates + 1);
}

TEST_F(TurnTest, TouchesAndUndoDuringTheTravelAreIgnored) {
    enter(makeGame(MoveMode, {{0, 0, 1}, {5, 5, 2}}, {{8, 8, 3}}, 60));
    tapCell(0, 0);
    tapCell(0, 8);
    backend.getAudio()->clear();
    tapCell(5, 5);
    layer->onUndoClicked(nullptr, engine::ControlEvent::TouchUpInside);
    // The undo button plays its press sound even though nothing is undone, and the tap on (5, 5)
    // adds no hit sound.
    EXPECT_EQ(effects(), std::vector<std::string>{"button_press.mp3"});
    EXPECT_EQ(stateName(), "MOVING");
    EXPECT_EQ(board->getSelectedBall(), nullptr);
    EXPECT_EQ(game()->getValue(Cell(0, 8)), 1);
}

TEST_F(TurnTest, TheNextSelectionIsTakenWhileTheLastMoveStillGrows) {
    enter(makeGame(MoveMode, {{0, 0, 1}, {5, 5, 2}}, {{8, 6, 3}, {8, 7, 4}, {8, 8, 5}}, 60));
    tapCell(0, 0);
    tapCell(0, 1);
    framesToArrive();
    // The board is waiting again as soon as the ball arrives, so a selection need not wait for the
    // growth to end.
    tapCell(5, 5);
    EXPECT_EQ(board->getSelectedBall(), board->getBall(Cell(5, 5)));
    EXPECT_TRUE(board->getBall(Cell(8, 8))->isGrowing());
}

TEST_F(TurnTest, ALineExplodesScoresAtOnceAndRefreshesTheScorePerBallLater) {
    enter(makeGame(MoveMode, {{2, 0, 3}, {2, 1, 3}, {2, 2, 3}, {2, 3, 3}, {0, 4, 3}, {6, 6, 1}},
                   {{8, 8, 5}}, 60));
    tapCell(0, 4);
    tapCell(2, 4);
    framesToArrive();
    EXPECT_EQ(count(kExplode), 5);
    EXPECT_EQ(game()->getScore(), 5);
    EXPECT_EQ(game()->getCombo(), 1);
    for (int column = 0; column <= 4; ++column) {
        EXPECT_TRUE(game()->isEmpty(Cell(2, column)));
        EXPECT_EQ(board->getBall(Cell(2, column)), nullptr);
    }
    // Nothing grows after a scoring move.
    EXPECT_TRUE(game()->isEmpty(Cell(8, 8)));
    EXPECT_TRUE(announcedShown(0));
    // The model has its five points at the arrival, but the label follows only when the explosions
    // end after 0.8 s. The checks at 0.75 s and 0.85 s lie on either side of that moment.
    const int scoreUpdates = labelScore->sets;
    backend.advance(0.75);
    EXPECT_EQ(labelScore->sets, scoreUpdates);
    // The ball on (6, 6), five exploding balls and one announced ball. The five leave the picture
    // only when their explosion ends.
    EXPECT_EQ(sprites(), 1 + 5 + 1);
    backend.advance(0.1);
    EXPECT_EQ(labelScore->sets, scoreUpdates + 5);
    EXPECT_EQ(labelScore->text, "5");
    EXPECT_EQ(sprites(), 1 + 1);
}

TEST_F(TurnTest, CrossingLinesExplodeTheirSharedBallOnce) {
    enter(makeGame(MoveMode,
                   {{0, 0, 1},
                    {1, 0, 1},
                    {2, 0, 1},
                    {3, 0, 1},
                    {4, 1, 1},
                    {4, 2, 1},
                    {4, 3, 1},
                    {4, 4, 1},
                    {6, 0, 1}},
                   {{8, 8, 5}}, 60));
    tapCell(6, 0);
    // The ball completes column 0 from row 0 to 4 and row 4 from column 0 to 4, and is part of
    // both. Five and five less the shared one make nine explosions, while the score is the ten
    // points of two full lines.
    tapCell(4, 0);
    framesToArrive();
    EXPECT_EQ(count(kExplode), 9);
    EXPECT_EQ(game()->getScore(), 10);
    EXPECT_EQ(game()->getBallCount(), 0);
}

TEST_F(TurnTest, TheComboCountsScoringStepsAndAMoveWithoutLinesResetsIt) {
    // The first move scores; the second does not, but its growth completes a line.
    enter(makeGame(MoveMode,
                   {{2, 0, 3},
                    {2, 1, 3},
                    {2, 2, 3},
                    {2, 3, 3},
                    {0, 4, 3},
                    {5, 0, 2},
                    {5, 1, 2},
                    {5, 2, 2},
                    {5, 3, 2},
                    {7, 7, 6}},
                   {{5, 4, 2}}, 60));
    // This move scores, so the ball announced on (5, 4) does not grow yet and is still there for
    // the second move.
    tapCell(0, 4);
    tapCell(2, 4);
    framesToArrive();
    EXPECT_EQ(game()->getCombo(), 1);
    tapCell(7, 7);
    tapCell(7, 8);
    framesToArrive();
    // Read at the arrival, before the growth ends. The growth on (5, 4) then fills row 5, which
    // adds five points and raises the combo from 0 to 1.
    EXPECT_EQ(game()->getCombo(), 0);
    backend.advance(0.5);
    EXPECT_EQ(game()->getScore(), 10);
    EXPECT_EQ(game()->getCombo(), 1);
}

TEST_F(TurnTest, AnAnnouncedCellTakenByAScoringBallKeepsItsBall) {
    enter(makeGame(MoveMode, {{2, 0, 3}, {2, 1, 3}, {2, 2, 3}, {2, 3, 3}, {0, 4, 3}}, {{2, 4, 5}},
                   60));
    tapCell(0, 4);
    tapCell(2, 4);
    framesToArrive();
    // The landing ball explodes with its line and frees (2, 4) again, so the announced ball can
    // keep its cell.
    ASSERT_EQ(game()->getNextBallCount(), 1);
    EXPECT_EQ(game()->getNextBallCell(0), Cell(2, 4));
    EXPECT_TRUE(announcedShown(0));
}

TEST_F(TurnTest, AnAnnouncedCellTakenWithoutScoringMovesItsBallBeforeItGrows) {
    enter(makeGame(MoveMode, {{0, 0, 1}}, {{0, 2, 5}}, 60));
    tapCell(0, 0);
    tapCell(0, 2);
    framesToArrive();
    EXPECT_EQ(game()->getValue(Cell(0, 2)), 1);
    EXPECT_EQ(board->getBall(Cell(0, 2))->getColor(), 1);
    EXPECT_EQ(game()->getBallCount(), 2);
    // The new cell of the displaced ball is not fixed, so the whole board is searched for colour
    // 5, which no other ball on it has.
    int grownAt = -1;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            if (game()->getValue(Cell(row, column)) == 5) {
                grownAt = row * 9 + column;
                BallSprite* grown = board->getBall(Cell(row, column));
                ASSERT_NE(grown, nullptr);
                EXPECT_EQ(grown->getColor(), 5);
                EXPECT_EQ(grown->getPosition(), board->convertCellToPoint(row, column));
            }
        }
    }
    EXPECT_NE(grownAt, -1);
    // Index 2 is cell (0, 2), from 0 * 9 + 2, where the moved ball now lies.
    EXPECT_NE(grownAt, 2);
}

TEST_F(TurnTest, EachMoveCostsOneInEveryMode) {
    for (GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
        enter(makeGame(mode, {{0, 0, 1}}, {{8, 8, 5}}, 30), false);
        tapCell(0, 0);
        tapCell(0, 1);
        // Read without waiting for the arrival, as the move is paid for at the tap.
        EXPECT_EQ(game()->getCounter(), 29) << mode;
        layer->removeFromParent();
    }
}

TEST_F(TurnTest, ActionModeMovesNeverGrow) {
    enter(makeGame(ActionMode, {{0, 0, 1}}, {{8, 8, 5}}, 0), false);
    tapCell(0, 0);
    tapCell(0, 1);
    // The move makes no line, which in move mode would let the ball on (8, 8) grow at this point.
    framesToArrive();
    EXPECT_TRUE(game()->isEmpty(Cell(8, 8)));
    EXPECT_TRUE(announcedShown(0));
}

}  // namespace
