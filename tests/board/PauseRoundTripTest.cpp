/*
 * Takes the game screen to the pause dialog and back and checks that the trip neither changes the
 * position nor doubles the handling of input. The tests drive real screen changes: they tap or
 * press a key, let time run for the slide, and assert which screen is on top before they go on.
 * One compares snapshots of the game around an undo pressed in mid-slide, the other follows a
 * single cursor through two trips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/GameScreenFlow.h"
#include "engine/events/KeyCode.h"
#include "model/Game.h"
#include "scenes/GameLayer.h"
#include "scenes/PauseLayer.h"
#include "sprites/BoardSprite.h"
#include "sprites/KeyboardCursorSprite.h"

namespace sorvel::test {
namespace {

using engine::KeyCode;

// The game screen going to the pause dialog and back, as a player does it: taps, keys, time.
class PauseRoundTripTest : public GameScreenFlow {
  protected:
    // Longer than the 0.3 s slide between two screens, so the change is complete once this time
    // has run.
    static constexpr double kSlide = 0.4;

    // Every cell, the score and the counter.
    static std::vector<int> positionOf(Game* game) {
        // Holds 83 numbers: 81 cells row by row, then score and counter. Index 40, for example,
        // reads row 40 / 9 = 4 and column 40 % 9 = 4. Comparing two such vectors reveals a change
        // in any cell.
        std::vector<int> cells;
        for (int cell = 0; cell < 81; ++cell) {
            cells.push_back(game->getValue(cell / 9, cell % 9));
        }
        cells.push_back(game->getScore());
        cells.push_back(game->getCounter());
        return cells;
    }
    int pressSounds() const {
        // Counts all presses played so far, so a test compares it with an earlier count rather
        // than with zero.
        const std::vector<std::string> played = audio()->playedEffects();
        return static_cast<int>(std::count(played.begin(), played.end(), "button_press.mp3"));
    }
    KeyboardCursorSprite* cursorOf(GameLayer* layer) const {
        for (engine::Node* child : layer->getBoard()->getChildren()) {
            if (auto* found = dynamic_cast<KeyboardCursorSprite*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    void pressKey(KeyCode key) {
        headless().pressKey(key);
        runFrames(1);
    }
};

TEST_F(PauseRoundTripTest, UndoPressedWhileTheScreenSlidesOutToThePauseDialogIsIgnored) {
    GameLayer* layer = openGameScreen(MoveMode);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(playOneMove(layer));
    // Lets the travel and the growth after it end; otherwise the snapshot below could differ from
    // later ones without any undo.
    advance(1.5);
    const std::vector<int> moved = positionOf(layer->getGame());
    ASSERT_EQ(layer->getGame()->getCounter(), 59) << "one move made";

    ASSERT_TRUE(tap("buttonMenu"));  // the pause button
    runFrames(6);                    // a tenth of a second into the slide
    ASSERT_EQ(screenAs<GameLayer>(), layer) << "still sliding out";
    // Read after the pause button's tap, so that only a sound from the undo button could raise the
    // count.
    const int sounds = pressSounds();
    ASSERT_TRUE(tap("buttonUndo"));
    runFrames(1);
    EXPECT_EQ(pressSounds(), sounds) << "no press sound for an ignored press";
    EXPECT_EQ(positionOf(layer->getGame()), moved) << "the move stays";

    advance(kSlide);
    ASSERT_NE(screenAs<PauseLayer>(), nullptr);
    ASSERT_TRUE(tap("buttonResume"));
    advance(kSlide);
    ASSERT_EQ(screenAs<GameLayer>(), layer);
    // Compared once more after the return, in case the undo was only put off until the screen came
    // back.
    EXPECT_EQ(positionOf(layer->getGame()), moved) << "the move stays";
}

TEST_F(PauseRoundTripTest, OneArrowMovesTheCursorOneCellAfterEachRoundTripThroughThePauseDialog) {
    GameLayer* layer = openGameScreen(EndlessMode);
    ASSERT_NE(layer, nullptr);
    KeyboardCursorSprite* cursor = cursorOf(layer);
    ASSERT_NE(cursor, nullptr);
    pressKey(KeyCode::RightArrow);  // shows the cursor on the centre cell
    ASSERT_TRUE(cursor->isVisible());
    ASSERT_EQ(cursor->getCell(), Cell(4, 4));
    for (int trip = 1; trip <= 2; ++trip) {
        SCOPED_TRACE("round trip " + std::to_string(trip));
        // The same key works both ways: here it opens the pause dialog, and further down it closes
        // it.
        pressBack();
        advance(kSlide);
        ASSERT_NE(screenAs<PauseLayer>(), nullptr);
        pressBack();
        advance(kSlide);
        ASSERT_EQ(screenAs<GameLayer>(), layer);
        ASSERT_EQ(cursorOf(layer), cursor);
        pressKey(KeyCode::RightArrow);
        // The first trip must end on (4, 5) and the second on (4, 6). A key handled twice after a
        // return would already give (4, 6) on the first trip.
        EXPECT_EQ(cursor->getCell(), Cell(4, 4 + trip)) << "one cell for one key";
    }
}

}  // namespace
}  // namespace sorvel::test
