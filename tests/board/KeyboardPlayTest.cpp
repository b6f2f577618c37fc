/*
 * Plays the board by key presses alone and checks that the cursor sprite turns them into the
 * selections and moves that taps would make. A test enters a made game, presses keys through the
 * fixture's backend and then reads the cursor's cell, the selected ball or the game. The first
 * arrow, Enter or Space only brings the cursor up on the centre cell, so reaching a cell n steps
 * away takes n + 1 presses. The last test builds cursors by hand from a CursorBoard instead.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "engine/scene/Node.h"
#include "sprites/KeyboardCursorSprite.h"

namespace sorvel::test {
namespace {

using engine::KeyCode;

// The effect a selection plays.
constexpr const char* kHit = "sorvel_hit.mp3";

// The arrows and Enter or Space play the board as taps would.
class KeyboardPlayTest : public BoardFixture {
  protected:
    // Searches the board's direct children and gives null when none of them is a cursor, so a test
    // that dereferences the result relies on the board having one.
    KeyboardCursorSprite* cursor() const {
        for (engine::Node* child : board->getChildren()) {
            if (auto* found = dynamic_cast<KeyboardCursorSprite*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    // A frame runs after each press, so repeated presses reach the board in separate frames.
    void press(KeyCode key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            backend.pressKey(key);
            backend.runFrames(1);
        }
    }
    // Where the cursor's frame is centred, in world space.
    engine::Point cursorAt() const { return board->convertToWorldSpace(cursor()->getPosition()); }
};

TEST_F(KeyboardPlayTest, CursorShowsAtTheFirstPressOnTheCentreCell) {
    enter(makeGame(MoveMode, {{0, 0, 1}}, {{8, 8, 3}}, 60));
    ASSERT_NE(cursor(), nullptr);
    EXPECT_FALSE(cursor()->isVisible());
    press(KeyCode::RightArrow);
    EXPECT_TRUE(cursor()->isVisible());
    EXPECT_EQ(cursor()->getCell(), Cell(4, 4));
    EXPECT_EQ(cursorAt(), worldOf(4, 4));
}

TEST_F(KeyboardPlayTest, ArrowsMoveTheCursorAndStopAtTheEdges) {
    enter(makeGame(MoveMode, {{0, 0, 1}}, {{8, 8, 3}}, 60));
    press(KeyCode::UpArrow);
    // The press above only showed the cursor on (4, 4). These two lead to (6, 4), as rows count
    // upwards, and the left arrow then to (6, 3).
    press(KeyCode::UpArrow, 2);
    press(KeyCode::LeftArrow);
    EXPECT_EQ(cursor()->getCell(), Cell(6, 3));
    EXPECT_EQ(cursorAt(), worldOf(6, 3));
    // Twelve presses are more than a side has cells, so the surplus shows that the cursor stops at
    // row 0 and column 8 and does not wrap round.
    press(KeyCode::DownArrow, 12);
    press(KeyCode::RightArrow, 12);
    EXPECT_EQ(cursor()->getCell(), Cell(0, 8));
    EXPECT_EQ(cursorAt(), worldOf(0, 8));
}

TEST_F(KeyboardPlayTest, EnterAndSpaceSelectThenMoveLikeTaps) {
    enter(makeGame(MoveMode, {{4, 4, 1}}, {{8, 8, 3}}, 60));
    press(KeyCode::Space);  // brings the cursor up on (4, 4)
    EXPECT_EQ(board->getSelectedBall(), nullptr);
    press(KeyCode::Enter);
    ASSERT_EQ(board->getSelectedBall(), board->getBall(Cell(4, 4)));
    EXPECT_EQ(count(kHit), 1);
    // Four steps from (4, 4) end on (4, 0). The path has five cells with its source, 0.25 s at
    // 0.05 s a cell, so the second that runs below covers the arrival.
    press(KeyCode::LeftArrow, 4);
    press(KeyCode::Space);
    EXPECT_EQ(stateName(), "MOVING");
    backend.advance(1.0);
    EXPECT_EQ(game()->getBall(Cell(4, 0)), 1);
    EXPECT_TRUE(game()->isEmpty(Cell(4, 4)));
    EXPECT_EQ(game()->getCounter(), 59);
}

TEST_F(KeyboardPlayTest, OtherKeysAreNotTheCursors) {
    enter(makeGame(MoveMode, {{4, 4, 1}}, {{8, 8, 3}}, 60));
    press(KeyCode::Tab);
    EXPECT_FALSE(cursor()->isVisible());
}

TEST_F(KeyboardPlayTest, ACursorIsMadeOnlyWithTheBoardPartsItWorksThrough) {
    CursorBoard whole;
    whole.board = board;
    whole.picture = board->getSpriteBoard();
    whole.square = board->getSquareSize();
    whole.cellCentre = [this](const Cell& cell) { return board->convertCellToPoint(cell); };
    whole.touch = [](engine::Touch*) { return true; };
    struct Case {
        const char* missing;
        void (*drop)(CursorBoard&);
    };
    const Case cases[] = {
        {"the board", [](CursorBoard& parts) { parts.board = nullptr; }},
        {"the picture", [](CursorBoard& parts) { parts.picture = nullptr; }},
        {"the cell centres", [](CursorBoard& parts) { parts.cellCentre = nullptr; }},
        {"the touch path", [](CursorBoard& parts) { parts.touch = nullptr; }},
    };
    for (const Case& c : cases) {
        // Each case starts from a new copy, so exactly one part is missing and a null result can
        // be put down to that part.
        CursorBoard parts = whole;
        c.drop(parts);
        EXPECT_EQ(KeyboardCursorSprite::create(parts), nullptr) << "without " << c.missing;
    }
    // The hint is the one part a cursor can do without: its key is then not the cursor's.
    KeyboardCursorSprite* made = KeyboardCursorSprite::create(whole);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->handleKey(KeyCode::Hint));
    EXPECT_TRUE(made->handleKey(KeyCode::RightArrow));
}

}  // namespace
}  // namespace sorvel::test
