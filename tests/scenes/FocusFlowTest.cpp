#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/Game.h"
#include "scenes/GameLayer.h"
#include "scenes/KeyFlowFixture.h"
#include "scenes/LoadLayer.h"
#include "scenes/MenuLayer.h"
#include "scenes/PauseLayer.h"
#include "scenes/ResultLayer.h"
#include "scenes/SettingsLayer.h"
#include "sprites/BoardSprite.h"
#include "sprites/KeyboardCursorSprite.h"
#include "storage/AudioManager.h"
#include "storage/Persistence.h"
#include "support/FirstMove.h"

namespace sorvel::test {
namespace {

using engine::KeyCode;

// The game played from the keys alone: every screen's focus ring, the board's cursor, the back
// key. Nothing here taps.
class FocusFlowTest : public KeyFlowFixture {
  protected:
    KeyboardCursorSprite* cursor(GameLayer* layer) const {
        for (engine::Node* child : layer->getBoard()->getChildren()) {
            if (auto* found = dynamic_cast<KeyboardCursorSprite*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    // Walks the cursor to the cell with the arrows and presses Enter there.
    void pressCell(GameLayer* layer, const Cell& cell) {
        KeyboardCursorSprite* frame = cursor(layer);
        ASSERT_NE(frame, nullptr);
        if (!frame->isVisible()) {
            key(KeyCode::UpArrow);  // brings the cursor up where it is
        }
        while (frame->getCell().row < cell.row)
            key(KeyCode::UpArrow);
        while (frame->getCell().row > cell.row)
            key(KeyCode::DownArrow);
        while (frame->getCell().column < cell.column)
            key(KeyCode::RightArrow);
        while (frame->getCell().column > cell.column)
            key(KeyCode::LeftArrow);
        ASSERT_EQ(frame->getCell(), cell);
        key(KeyCode::Enter);
    }
    // One move the rules allow, made with the cursor; false when there is none.
    bool moveByKeys(GameLayer* layer) {
        const std::optional<BoardMove> move = firstMove(layer->getGame());
        if (!move) {
            return false;
        }
        pressCell(layer, move->from);
        pressCell(layer, move->to);
        advance(1.5);
        return true;
    }
};

TEST_F(FocusFlowTest, TheFirstKeyShowsTheRingOnTheFirstModeWithoutMoving) {
    ASSERT_NE(toMenu(), nullptr);
    ASSERT_NE(ring(), nullptr);
    EXPECT_FALSE(ring()->isVisible());
    key(KeyCode::RightArrow);
    EXPECT_EQ(focused(), "itemMoveMode");
    EXPECT_TRUE(ring()->isVisible());
}

// From the first mode, each row a key and where the focus is after it. Play and Load stay out
// of sight until a mode is chosen.
TEST_F(FocusFlowTest, ArrowsGoToTheNearestControlThatWayAndTabKeepsReadingOrder) {
    ASSERT_NE(toMenu(), nullptr);
    key(KeyCode::Tab);
    const struct {
        KeyCode key;
        const char* focus;
    } steps[] = {
        {KeyCode::RightArrow, "itemTimeMode"},    {KeyCode::RightArrow, "itemActionMode"},
        {KeyCode::RightArrow, "itemEndlessMode"}, {KeyCode::RightArrow, "itemEndlessMode"},
        {KeyCode::BackTab, "itemActionMode"},     {KeyCode::Tab, "itemEndlessMode"},
        {KeyCode::DownArrow, "itemFacebook"},     {KeyCode::LeftArrow, "itemRate"},
        {KeyCode::LeftArrow, "itemExtra"},        {KeyCode::UpArrow, "itemMoveMode"},
        {KeyCode::BackTab, "itemFacebook"},
    };
    for (const auto& step : steps) {
        key(step.key);
        EXPECT_EQ(focused(), step.focus) << "after key " << static_cast<int>(step.key);
    }
    // Tab runs through every control once and comes round to where it started.
    const std::vector<engine::Node*> controls = ring()->getFocusableControls();
    EXPECT_EQ(controls.size(), 7u);  // the four modes and the three extras shown folded
    key(KeyCode::Tab, static_cast<int>(controls.size()));
    EXPECT_EQ(focused(), "itemFacebook");
    // With a mode chosen, Load, Play and Daily come into the order between the modes and the
    // extras; the daily button, on the right, is the nearest below the endless mode.
    key(KeyCode::UpArrow);
    key(KeyCode::Enter);
    advance(0.6);
    key(KeyCode::DownArrow);  // from the chosen endless mode
    EXPECT_EQ(focused(), "buttonDaily");
    key(KeyCode::LeftArrow);
    EXPECT_EQ(focused(), "buttonPlay");
    key(KeyCode::LeftArrow);
    EXPECT_EQ(focused(), "buttonLoad");
    // Pressed from the keys, the daily button starts the challenge.
    key(KeyCode::RightArrow, 2);
    EXPECT_EQ(focused(), "buttonDaily");
    key(KeyCode::Enter);
    advance(0.4);
    auto* daily = screenAs<GameLayer>();
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->getDailyChallenge().has_value());
}

TEST_F(FocusFlowTest, APressKeepsTheFocusAndTheMouseOrAFingerHidesIt) {
    ASSERT_NE(toMenu(), nullptr);
    ASSERT_TRUE(focusOn("itemEndlessMode"));
    key(KeyCode::Space);
    advance(0.6);
    EXPECT_EQ(focused(), "itemEndlessMode");
    EXPECT_EQ(screenAs<MenuLayer>()->getGameMode(), EndlessMode);

    headless().pointerMoved(engine::Point(10, 10));
    runFrames(1);
    EXPECT_FALSE(ring()->isVisible());
    // Back on the keys the ring comes back where it was, without a step.
    key(KeyCode::DownArrow);
    EXPECT_EQ(focused(), "itemEndlessMode");

    tapAt(engine::Point(5, 5));  // nothing there: only the finger counts
    runFrames(1);
    EXPECT_FALSE(ring()->isVisible());
}

TEST_F(FocusFlowTest, TheBoardCursorHidesWithTheMouseAndHandsTheFocusOnAtTheEdge) {
    ASSERT_NE(toMenu(), nullptr);
    ASSERT_TRUE(focusOn("itemMoveMode"));
    key(KeyCode::Enter);
    advance(0.6);
    pressControl("buttonPlay");
    auto* layer = screenAs<GameLayer>();
    ASSERT_NE(layer, nullptr);
    // A screen entered from the keys shows its focus at once: on the board, as its cursor.
    EXPECT_EQ(ring()->getFocused(), cursor(layer));
    EXPECT_TRUE(cursor(layer)->isVisible());
    EXPECT_FALSE(ring()->isVisible());  // the cursor is the board's own mark
    key(KeyCode::DownArrow, 4);
    EXPECT_EQ(cursor(layer)->getCell(), Cell(0, 4));
    key(KeyCode::DownArrow);  // past the bottom row: the controls under the board
    EXPECT_FALSE(cursor(layer)->isVisible());
    EXPECT_FALSE(focused().empty());
    EXPECT_TRUE(ring()->isVisible());

    headless().pointerMoved(engine::Point(10, 10));
    runFrames(1);
    EXPECT_FALSE(ring()->isVisible());
    EXPECT_FALSE(cursor(layer)->isVisible());
}

// Launch to a finished game, a save, a load, the settings and back, from the keys alone: the
// keyboard's, and only those a game controller makes.
class EveryScreenFlowTest : public FocusFlowTest, public testing::WithParamInterface<bool> {};

TEST_P(EveryScreenFlowTest, EveryScreenByKeysAlone) {
    if (GetParam()) {
        useControllerKeysOnly();
    }
    ASSERT_NE(toMenu(), nullptr);
    ASSERT_TRUE(focusOn("itemMoveMode"));
    key(KeyCode::Enter);
    advance(0.6);
    pressControl("buttonPlay");
    auto* layer = screenAs<GameLayer>();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(moveByKeys(layer));
    EXPECT_EQ(layer->getGame()->getCounter(), 59);

    // Pause, save into slot 2, back in the game.
    key(KeyCode::Back);
    advance(kSlide);
    ASSERT_NE(screenAs<PauseLayer>(), nullptr);
    EXPECT_EQ(focused(), "buttonResume");  // a new screen starts at its first control
    pressControl("buttonSave");
    ASSERT_NE(screenAs<LoadLayer>(), nullptr);
    pressControl("buttonSlot2");
    ASSERT_EQ(screenAs<GameLayer>(), layer);
    EXPECT_TRUE(Persistence::sharedInstance()->hasSaveGame(MoveMode, 2));

    // The settings from the pause dialog: the music switched off and on, then back.
    key(KeyCode::Pause);  // a controller's Start
    advance(kSlide);
    ASSERT_NE(screenAs<PauseLayer>(), nullptr);
    pressControl("buttonSettings");
    ASSERT_NE(screenAs<SettingsLayer>(), nullptr);
    const bool music = AudioManager::sharedAudioManager()->isMusicEnable();
    ASSERT_TRUE(focusOn("itemMusic"));
    key(KeyCode::Enter);
    EXPECT_NE(AudioManager::sharedAudioManager()->isMusicEnable(), music);
    key(KeyCode::Enter);
    EXPECT_EQ(AudioManager::sharedAudioManager()->isMusicEnable(), music);
    key(KeyCode::Back);  // the dialog took the pause dialog's place: back is the game
    advance(kSlide);
    ASSERT_EQ(screenAs<GameLayer>(), layer);
    key(KeyCode::Back);
    advance(kSlide);
    pressControl("buttonResume");
    ASSERT_EQ(screenAs<GameLayer>(), layer);

    // The end-game flag finishes the game; Done goes back to the menu.
    pressControl("buttonFinish");
    confirmByKeys();
    advance(kSlide);
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    // It starts on its main button, not on the reset in its title bar.
    EXPECT_EQ(focused(), "buttonReplay");
    pressControl("buttonDone");
    ASSERT_NE(screenAs<MenuLayer>(), nullptr);

    // Load: the saved slot brings the game back with its one move made.
    pressControl("buttonLoad");
    ASSERT_NE(screenAs<LoadLayer>(), nullptr);
    pressControl("buttonSlot2");
    auto* loaded = screenAs<GameLayer>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getGame()->getCounter(), 59);
}

INSTANTIATE_TEST_SUITE_P(Inputs, EveryScreenFlowTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& test) {
                             return test.param ? "Controller" : "Keyboard";
                         });

}  // namespace
}  // namespace sorvel::test
