#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "headless/HeadlessBackend.h"

namespace {

using engine::Director;
using engine::Node;

class SchedulerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director->runWithScene(engine::Scene::create());
        node = Node::create();
        director->getRunningScene()->addChild(node);
    }

    // Frames of `step` seconds, as a backend with an uneven clock would run them.
    void runFrames(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            director->mainLoop(step);
        }
    }

    engine::headless::HeadlessBackend backend;
    Director* director = Director::getInstance();
    Node* node = nullptr;
};

TEST_F(SchedulerTest, TimersFireAsOftenAsTheirIntervalRepeatAndStartAsk) {
    constexpr float kFrame = engine::headless::HeadlessBackend::kFrameSeconds;
    // Each case schedules on the node (on stage) and counts its calls in `calls`.
    struct Case {
        std::string name;
        std::function<void(Node* target, int& calls)> schedule;
        float step;
        int frames;
        int calls;
        bool scheduledAfter = false;
    };
    const std::vector<Case> cases = {
        // The time a frame runs past an interval counts towards the next one.
        {"1 s in 0.03 s frames for 10.02 s",
         [](Node* target, int& calls) {
             target->schedule([&calls](float) { ++calls; }, 1.0f, "t");
         },
         0.03f, 334, 10, true},
        {"0.125 s in 1/60 s frames for 1 s",
         [](Node* target, int& calls) {
             target->schedule([&calls](float) { ++calls; }, 0.125f, "t");
         },
         kFrame, 60, 8, true},
        // Repeat n: the first call and n more, then the timer is gone.
        {"repeat 0",
         [](Node* target, int& calls) {
             target->schedule([&calls](float) { ++calls; }, 0.1f, 0, 0.0f, "t");
         },
         kFrame, 120, 1},
        {"repeat 1",
         [](Node* target, int& calls) {
             target->schedule([&calls](float) { ++calls; }, 0.1f, 1, 0.0f, "t");
         },
         kFrame, 120, 2},
        {"repeat 3",
         [](Node* target, int& calls) {
             target->schedule([&calls](float) { ++calls; }, 0.1f, 3, 0.0f, "t");
         },
         kFrame, 120, 4},
        // Scheduled by a callback: waits for the next update, even an every-frame timer.
        {"every frame, scheduled from a callback in frame 1, after frame 1",
         [](Node* target, int& calls) {
             target->scheduleOnce(
                 [target, &calls](float) {
                     target->schedule([&calls](float) { ++calls; }, 0.0f, "t");
                 },
                 0.0f, "starter");
         },
         kFrame, 1, 0, true},
        {"every frame, scheduled from a callback in frame 1, after frame 3",
         [](Node* target, int& calls) {
             target->scheduleOnce(
                 [target, &calls](float) {
                     target->schedule([&calls](float) { ++calls; }, 0.0f, "t");
                 },
                 0.0f, "starter");
         },
         kFrame, 3, 2, true},
        {"0.1 s, scheduled from a callback at frame 6, not due before frame 12",
         [](Node* target, int& calls) {
             target->scheduleOnce(
                 [target, &calls](float) {
                     target->schedule([&calls](float) { ++calls; }, 0.1f, "t");
                 },
                 0.1f, "starter");
         },
         kFrame, 11, 0, true},
        // Unscheduled by an earlier callback of the same update: it does not fire.
        {"unscheduled by an earlier timer",
         [](Node* target, int& calls) {
             target->schedule([target](float) { target->unschedule("t"); }, 0.1f, "first");
             target->schedule([&calls](float) { ++calls; }, 0.1f, "t");
         },
         kFrame, 60, 0},
        // Its node removed with cleanup and dropped by an earlier callback: freed, and silent.
        {"node dropped by an earlier timer",
         [](Node* target, int& calls) {
             Node* doomed = Node::create();
             target->addChild(doomed);
             target->schedule([doomed](float) { doomed->removeFromParent(); }, 0.1f, 0, 0.0f,
                              "first");
             doomed->schedule([&calls](float) { ++calls; }, 0.1f, "t");
         },
         kFrame, 60, 0},
        // Its target freed by an earlier callback (nothing paused it first).
        {"target freed by an earlier timer",
         [](Node* target, int& calls) {
             auto* doomed = new Node();
             target->schedule([doomed](float) { doomed->release(); }, 0.1f, 0, 0.0f, "first");
             target->getScheduler()->schedule([&calls](float) { ++calls; }, doomed, 0.1f, false,
                                              "t");
         },
         kFrame, 60, 0},
        {"node unscheduled by an earlier timer",
         [](Node* target, int& calls) {
             Node* other = Node::create();
             target->addChild(other);
             target->schedule([other](float) { other->unscheduleAllCallbacks(); }, 0.1f, "first");
             other->schedule([&calls](float) { ++calls; }, 0.1f, "t");
         },
         kFrame, 60, 0},
    };
    for (const Case& c : cases) {
        node->removeAllChildren();
        node->unscheduleAllCallbacks();
        int calls = 0;
        c.schedule(node, calls);
        runFrames(c.frames, c.step);
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(node->isScheduled("t"), c.scheduledAfter) << c.name;
    }
    node->unscheduleAllCallbacks();
}

// A time scale speeds timers and actions alike (or stops them at 0); the director's reset puts
// it back.
TEST_F(SchedulerTest, TheTimeScaleRunsTimersAndActionsFasterOrNotAtAll) {
    constexpr float kFrame = engine::headless::HeadlessBackend::kFrameSeconds;
    struct Case {
        float scale;
        int frames;   // of 1/60 s
        int ticks;    // of a 1-second timer
        float moved;  // of a 2-second move by 100
    };
    const Case cases[] = {{1.0f, 60, 1, 50.0f},
                          {4.0f, 60, 4, 100.0f},
                          {0.0f, 60, 0, 0.0f},
                          {-2.0f, 30, 0, 0.0f},
                          {2.0f, 30, 1, 50.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Node* mover = Node::create();
        director->getRunningScene()->addChild(mover);
        int ticks = 0;
        director->getScheduler()->schedule([&ticks](float) { ++ticks; }, mover, 1.0f, false,
                                           "tick");
        mover->runAction(engine::MoveBy::create(2.0f, engine::Point(100, 0)));
        director->getScheduler()->setTimeScale(c.scale);
        runFrames(c.frames, kFrame);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_NEAR(mover->getPositionX(), c.moved, 0.5f);
        director->getScheduler()->setTimeScale(1.0f);
        mover->removeFromParent();
    }
    director->getScheduler()->setTimeScale(3.0f);
    director->reset();
    EXPECT_EQ(director->getScheduler()->getTimeScale(), 1.0f);
}

TEST_F(SchedulerTest, ACallbackSeesTheTimeSinceItsLastCall) {
    constexpr float kFrame = engine::headless::HeadlessBackend::kFrameSeconds;
    std::vector<float> seen;
    node->schedule([&](float dt) { seen.push_back(dt); }, 0.5f, 2, 0.2f, "t");
    backend.advance(2.0);
    ASSERT_EQ(seen.size(), 3u);
    // The first call comes after the delay and sees the delay, then each the interval, all to
    // within a frame.
    EXPECT_NEAR(seen[0], 0.2f, kFrame);
    EXPECT_NEAR(seen[1], 0.5f, kFrame);
    EXPECT_NEAR(seen[2], 0.5f, kFrame);

    seen.clear();
    node->schedule([&](float dt) { seen.push_back(dt); }, 0.25f, "steady");
    runFrames(100, 0.01f);
    ASSERT_EQ(seen.size(), 4u);
    for (float dt : seen) {
        EXPECT_NEAR(dt, 0.25f, 0.01f);
    }
}

}  // namespace
