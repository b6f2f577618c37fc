/*
 * Checks the counter display on the game screen by driving the real screens frame by frame and
 * reading back text, scale, colour and visibility. One test walks through the modes from the menu.
 * The other two need a known starting counter, so they store a prepared game, reach it through the
 * menu and then follow the counter or the growth bar as time passes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Director.h"
#include "engine/ui/TextNode.h"
#include "model/Game.h"
#include "scenes/GameCounters.h"
#include "scenes/ScreenFlowFixture.h"

namespace {

class GameCountersTest : public sorvel::test::ScreenFlowFixture {
  protected:
    // A new game of the mode with its counter at `counter`, resumed from the menu.
    GameLayer* resume(GameMode mode, int counter) {
        if (!launch()) {
            return nullptr;
        }
        // The game is stored in slot 0 before the mode is played, so that playMode goes on with it
        // and its chosen counter. Starting at 12, for instance, puts the last ten seconds about
        // two seconds away.
        Game* game = Game::create(mode);
        game->generateDefault();
        game->setCounter(counter);
        EXPECT_TRUE(store()->saveGame(game, 0));
        advance(1.0 + kSlide);
        return playMode(mode);
    }
    // Runs frames until the counter reads `text` (three seconds at most).
    bool waitForCounter(engine::Node* counter, const std::string& text) {
        // The text is read before each frame, so a counter already at the value costs no frame and
        // the loop stops on the first frame that shows it.
        for (int frame = 0; frame < 180 && textOf(counter) != text; ++frame) {
            runFrames(1);
        }
        return textOf(counter) == text;
    }
    static float baseScale() {
        return 0.4f * engine::Director::getInstance()->getContentScaleFactor();
    }
};

TEST_F(GameCountersTest, EachModeSaysWhatItsCounterCounts) {
    const std::pair<GameMode, const char*> cases[] = {{MoveMode, "MOVES LEFT"},
                                                      {TimeMode, "TIME LEFT"},
                                                      {ActionMode, "TIME PLAYED"},
                                                      {EndlessMode, "TIME PLAYED"}};
    ASSERT_NE(toMenu(), nullptr);
    for (const auto& [mode, caption] : cases) {
        SCOPED_TRACE(caption);
        GameLayer* layer = playMode(mode);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(textOf(find(game_counters::kCaption)), caption);
        // The bar to the next growth belongs to the action mode alone.
        EXPECT_EQ(find(game_counters::kGrowthTrack)->isVisible(), mode == ActionMode);
        // Each pass has to end on the menu, because the next playMode starts there.
        backAndSlide();             // the pause dialog
        tapAndSlide("buttonMenu");  // to the menu
        ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    }
}

TEST_F(GameCountersTest, TheLastTenSecondsStandOutAndPulse) {
    GameLayer* layer = resume(TimeMode, 12);
    ASSERT_NE(layer, nullptr);
    engine::Node* counter = layer->getTextCounter();
    ASSERT_NE(counter, nullptr);
    EXPECT_FLOAT_EQ(counter->getScale(), baseScale());
    EXPECT_EQ(counter->getColor(), (engine::Color3B{255, 255, 255}));
    ASSERT_TRUE(waitForCounter(counter, "11"));  // not yet
    EXPECT_FLOAT_EQ(counter->getScale(), baseScale());
    ASSERT_TRUE(waitForCounter(counter, "10"));
    EXPECT_NE(counter->getColor(), (engine::Color3B{255, 255, 255}));
    // Shortly after the change the scale overshoots its enlarged size; half a second later it must
    // have settled on exactly that size.
    advance(0.05);
    EXPECT_GT(counter->getScale(), baseScale() * game_counters::kFinalScale);  // the pulse
    advance(0.5);
    EXPECT_FLOAT_EQ(counter->getScale(), baseScale() * game_counters::kFinalScale);
    // A new game is calm again.
    layer->restartGame();
    // No frame runs in between, so the restart itself has to reset scale and colour.
    EXPECT_FLOAT_EQ(counter->getScale(), baseScale());
    EXPECT_EQ(counter->getColor(), (engine::Color3B{255, 255, 255}));
}

TEST_F(GameCountersTest, TheGrowthBarFillsOverTheTwoSeconds) {
    GameLayer* layer = resume(ActionMode, 0);
    ASSERT_NE(layer, nullptr);
    engine::Node* fill = find(game_counters::kGrowthFill);
    ASSERT_NE(fill, nullptr);
    ASSERT_TRUE(fill->isVisible());
    // Follow the bar through a growth: it fills steadily and is empty again at each growth.
    int growths = 0;
    float last = fill->getScaleX();
    int lastDuration = layer->getGame()->getDuration();
    for (int frame = 0; frame < 60 * 5; ++frame) {
        runFrames(1);
        const float now = fill->getScaleX();
        const int duration = layer->getGame()->getDuration();
        // Comparing with the previous duration counts a growth once, not on every frame of an even
        // second, and exempts the drop to zero from the check that the bar never shrinks.
        if (duration != lastDuration && duration % 2 == 0) {
            ++growths;
            EXPECT_FLOAT_EQ(now, 0.0f) << "at " << duration << " s";
        } else {
            EXPECT_GE(now, last) << "frame " << frame;
            // At 60 frames a second and two seconds a growth, one frame adds at most 1/120, about
            // 0.0083; a bar that jumped once a second would fail.
            EXPECT_LE(now - last, 1.0f / 60 / game_counters::kGrowthSeconds + 1e-4f);
        }
        if (duration == lastDuration + 1 && duration % 2 == 1) {
            EXPECT_NEAR(now, 0.5f, 0.02f) << "halfway at " << duration << " s";
        }
        last = now;
        lastDuration = duration;
    }
    // Five seconds of frames cross at least two even seconds, such as 2 and 4.
    EXPECT_GE(growths, 2);
}

}  // namespace
