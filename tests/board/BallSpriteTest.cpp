/*
 * Drives one ball sprite frame by frame on the headless backend and checks which sheet pictures it
 * shows, its picture's scale and the frame in which its callbacks run. runAndWatch and noteFrame
 * share framesRun, the count of frames since the action under test began. A test that runs frames
 * directly through the backend has to set that count itself before it relies on a noted frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BallSheet.h"
#include "engine/actions/CallFunc.h"
#include "engine/ui/Sprite.h"
#include "sprites/BallSprite.h"
#include "support/WidgetFixture.h"

namespace {

using sorvel::test::ballFrame;
using sorvel::test::explodeFrame;
using sorvel::test::selectedFrame;
using sorvel::test::shownFrame;
using Frames = std::vector<std::string>;

// Durations turn into frame counts at this rate: 0.5 s is 30 frames and 0.8 s is 48.
constexpr int kFramesPerSecond = 60;

class BallSpriteTest : public sorvel::test::WidgetFixture {
  protected:
    void SetUp() override {
        // The sheet comes first because a ball created without its frames in the cache has no
        // picture.
        ASSERT_TRUE(sorvel::test::loadBallSheet(resources.path()));
        ball = BallSprite::create(3);
        ASSERT_NE(ball, nullptr);
        scene->addChild(ball);
    }

    // A callback action that notes the frame it ran in, counting from 1.
    engine::CallFunc* noteFrame(int& frame) {
        // Stays -1 until the callback runs, so a callback that never comes is told apart from any
        // real frame.
        frame = -1;
        // The callback runs inside runFrames, before runAndWatch adds that frame to framesRun,
        // hence the plus one: after 47 counted frames it notes 48. The integer is held by
        // reference and must outlive the action.
        return engine::CallFunc::create([this, &frame] { frame = framesRun + 1; });
    }

    // Runs frames one at a time and returns the frames the picture showed, each once, in order.
    Frames runAndWatch(int frames) {
        Frames shown;
        for (int i = 0; i < frames; ++i) {
            backend.runFrames(1);
            ++framesRun;
            const std::string name = shownFrame(ball->getBallImage());
            // Only a change of picture is noted, so one held for several frames appears once,
            // while a loop that comes round again lists its pictures again. What was shown before
            // the first frame ran is not included.
            if (shown.empty() || shown.back() != name) {
                shown.push_back(name);
            }
        }
        return shown;
    }

    BallSprite* ball = nullptr;
    int framesRun = 0;
};

Frames selectedLoop(int color) {
    Frames frames;
    for (int j = 1; j <= 8; ++j) {
        frames.push_back(selectedFrame(color, j));
    }
    return frames;
}

TEST_F(BallSpriteTest, ShowsItsBallFrameCentredAndStartsPlain) {
    EXPECT_EQ(shownFrame(ball->getBallImage()), ballFrame(3));
    EXPECT_EQ(ball->getBallImage()->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(ball->getBallImage()->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    EXPECT_FALSE(ball->isSelected());
    EXPECT_FALSE(ball->isSmall());
    EXPECT_EQ(ball->getColor(), 3);
}

TEST_F(BallSpriteTest, ExplosionRunsItsSevenFramesFromFullScaleThenTheCallback) {
    Frames expected;
    for (int i = 2; i <= 8; ++i) {
        expected.push_back(explodeFrame(3, i));
    }
    // An announced ball (small) or a selected one (its loop running): the explosion alone shows.
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "small");
        // Replaces the ball the fixture watches; the one from SetUp or the previous round stays in
        // the scene.
        ball = BallSprite::create(3);
        scene->addChild(ball);
        if (selected) {
            ball->setSelected(true);
            // Each of the eight pictures lasts 7.5 frames, so after 20 the loop is in its third
            // and the explosion has to interrupt it.
            backend.runFrames(20);
        } else {
            ball->setSmall(true);
        }
        framesRun = 0;
        int calledAt = 0;
        ball->explode(noteFrame(calledAt));
        // Checked before a frame has run: explode itself must lift the small ball from 0.4 to full
        // scale.
        EXPECT_FLOAT_EQ(ball->getBallImage()->getScale(), 1.0f);
        // Watches 12 frames beyond the end at 48, so this also shows that the last burst picture
        // stays and no ball picture returns.
        EXPECT_EQ(runAndWatch(kFramesPerSecond), expected);
        EXPECT_EQ(calledAt, 48);  // 0.8 s
    }
}

TEST_F(BallSpriteTest, SelectedLoopRunsItsEightFramesOncePerSecondUntilDeselected) {
    ball->setSelected(true);
    EXPECT_TRUE(ball->isSelected());
    Frames twice = selectedLoop(3);
    Frames second = selectedLoop(3);
    twice.insert(twice.end(), second.begin(), second.end());
    // The third round starts on the frame that ends two seconds.
    EXPECT_EQ(runAndWatch(2 * kFramesPerSecond - 1), twice);

    // Goes part of the way into the third round, so that deselecting has a running loop to stop.
    backend.runFrames(20);
    ball->setSelected(false);
    // The plain picture must be back within the call; the second watched afterwards shows that the
    // loop does not resume.
    EXPECT_EQ(shownFrame(ball->getBallImage()), ballFrame(3));
    EXPECT_EQ(runAndWatch(kFramesPerSecond), Frames{ballFrame(3)});
}

TEST_F(BallSpriteTest, SelectingASelectedBallRestartsTheLoopFromItsFirstFrame) {
    ball->setSelected(true);
    // At 7.5 frames a picture, frame 40 falls in the sixth, well away from the first.
    backend.runFrames(40);
    EXPECT_NE(shownFrame(ball->getBallImage()), selectedFrame(3, 1));

    ball->setSelected(true);
    // The restart puts the plain picture back at once; the loop's first picture follows with the
    // next frame.
    EXPECT_EQ(shownFrame(ball->getBallImage()), ballFrame(3));
    // One frame short of a full second, because the next round would begin on the 60th.
    EXPECT_EQ(runAndWatch(kFramesPerSecond - 1), selectedLoop(3));
}

TEST_F(BallSpriteTest, GrowthScalesFromSmallToFullThroughNineFramesThenCallsBack) {
    ball->setSmall(true);
    EXPECT_FLOAT_EQ(ball->getBallImage()->getScale(), 0.4f);
    int calledAt = 0;
    ball->growUp(noteFrame(calledAt));

    backend.runFrames(15);
    // These frames bypassed runAndWatch, so the count is set by hand to keep the noted frame
    // right.
    framesRun = 15;
    // Half of the 30 frames gives half of the way from 0.4 to 1.0, which is 0.7.
    EXPECT_NEAR(ball->getBallImage()->getScale(), 0.4f + 0.6f * 0.5f, 0.001f);

    Frames expected = selectedLoop(3);
    expected.push_back(ballFrame(3));
    const Frames rest = runAndWatch(kFramesPerSecond - 15);
    EXPECT_EQ(rest.back(), ballFrame(3));
    EXPECT_EQ(calledAt, 30);  // 0.5 s
    EXPECT_FLOAT_EQ(ball->getBallImage()->getScale(), 1.0f);
    EXPECT_TRUE(ball->isSmall());  // the flag is not cleared by growth
}

TEST_F(BallSpriteTest, GrowthShowsTheEightSelectedFramesAndEndsOnTheBallFrame) {
    ball->setSmall(true);
    // No callback is given here, so growth also has to work with null.
    ball->growUp(nullptr);
    Frames expected = selectedLoop(3);
    expected.push_back(ballFrame(3));
    // Growth ends at frame 30; the other 30 frames show that the plain picture stays.
    EXPECT_EQ(runAndWatch(kFramesPerSecond), expected);
}

TEST_F(BallSpriteTest, SelectingAGrowingBallLetsTheGrowthEndAndThenLoops) {
    ball->setSmall(true);
    int calledAt = 0;
    ball->growUp(noteFrame(calledAt));
    backend.runFrames(10);
    framesRun = 10;
    ball->setSelected(true);

    // Brings the count to 30, the frame in which growth ends. Growth shows the same eight pictures
    // as the selected loop, so the noted frame and the scale are what tell that it was not cut
    // short.
    runAndWatch(20);
    EXPECT_EQ(calledAt, 30);
    EXPECT_FLOAT_EQ(ball->getBallImage()->getScale(), 1.0f);
    // Then the selected loop, whole.
    EXPECT_EQ(runAndWatch(kFramesPerSecond - 1), selectedLoop(3));
    EXPECT_TRUE(ball->isSelected());
}

TEST_F(BallSpriteTest, DeselectingAGrowingBallStillEndsTheGrowth) {
    ball->setSmall(true);
    int calledAt = 0;
    ball->growUp(noteFrame(calledAt));
    // Selected and deselected while growth still runs: neither call may drop its callback or leave
    // a selected picture behind.
    ball->setSelected(true);
    backend.runFrames(5);
    ball->setSelected(false);
    framesRun = 5;
    runAndWatch(40);
    EXPECT_EQ(calledAt, 30);
    EXPECT_EQ(shownFrame(ball->getBallImage()), ballFrame(3));
}

TEST_F(BallSpriteTest, ExplodingAGrowingBallKeepsBothCallbacks) {
    ball->setSmall(true);
    int grownAt = 0;
    int explodedAt = 0;
    ball->growUp(noteFrame(grownAt));
    backend.runFrames(12);
    framesRun = 12;
    ball->explode(noteFrame(explodedAt));

    // Reaches frame 72, past both callbacks: growth keeps its own end at 30, and the explosion
    // counts its 48 frames from frame 12.
    const Frames shown = runAndWatch(kFramesPerSecond);
    EXPECT_EQ(grownAt, 30);
    EXPECT_EQ(explodedAt, 12 + 48);
    // The burst takes over the picture from its first frame, although the growth callback is still
    // to come.
    EXPECT_EQ(shown.front(), explodeFrame(3, 2));
    EXPECT_EQ(shown.back(), explodeFrame(3, 8));
    EXPECT_FLOAT_EQ(ball->getBallImage()->getScale(), 1.0f);
}

TEST_F(BallSpriteTest, SelectingAnExplodingBallLeavesTheExplosionRunning) {
    int explodedAt = 0;
    ball->explode(noteFrame(explodedAt));
    backend.runFrames(10);
    framesRun = 10;
    // The callback at 48 shows that selecting neither stopped nor restarted the explosion.
    ball->setSelected(true);
    runAndWatch(kFramesPerSecond);
    EXPECT_EQ(explodedAt, 48);
}

TEST_F(BallSpriteTest, WithoutItsFramesTheCallbacksStillCome) {
    // The sheet has colours 1 to 7 only, so this ball is created without a picture.
    BallSprite* unknown = BallSprite::create(12);
    ASSERT_NE(unknown, nullptr);
    scene->addChild(unknown);
    EXPECT_EQ(unknown->getBallImage(), nullptr);
    int grownAt = 0;
    unknown->growUp(noteFrame(grownAt));
    backend.runFrames(30);
    // framesRun is not advanced here, so the noted number says nothing about timing; it only has
    // to differ from -1.
    EXPECT_NE(grownAt, -1);
}

TEST_F(BallSpriteTest, SmallScalesOnlyThePicture) {
    ball->setScale(2.0f);
    ball->setSmall(true);
    EXPECT_TRUE(ball->isSmall());
    EXPECT_FLOAT_EQ(ball->getBallImage()->getScale(), 0.4f);
    // The ball's own scale is separate from its picture's, so making it small must not overwrite
    // the 2.0 set from outside.
    EXPECT_FLOAT_EQ(ball->getScale(), 2.0f);
    ball->setSmall(false);
    EXPECT_FLOAT_EQ(ball->getBallImage()->getScale(), 1.0f);
}

}  // namespace
