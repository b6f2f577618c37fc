/*
 * Steps actions, timers and animations through the headless backend and checks on which frame they
 * end and what state they leave. The tests share one fixture node in the running scene: they start
 * something on it, move the clock with runFrames or advance, then read the node, its running
 * actions or values recorded by callbacks. The clock makes 60 frames a second, so 0.05 s is 3
 * frames and 0.1 s is 6. Callbacks write to local variables by reference, so an action must be
 * finished or stopped before those variables go out of scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "headless/HeadlessBackend.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

// The node is a plain pointer that the fixture does not own; being a child of the running scene
// keeps it alive between frames.
class ActionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene has to be running first, because the node is added to whatever getRunningScene
        // returns.
        Director::getInstance()->runWithScene(Scene::create());
        node = Node::create();
        // A start away from the origin tells absolute from relative moves: going by (-320, 0) ends
        // at (-310, 20), while a move to a point ends at that point.
        node->setPosition(10, 20);
        Director::getInstance()->getRunningScene()->addChild(node);
    }

    headless::HeadlessBackend backend;
    Node* node = nullptr;
};

TEST_F(ActionTest, TimedActionsEndOnTheirLastFrameInTheirExactEndState) {
    struct Case {
        std::string name;
        // A factory rather than an action, so the action is created right before it runs and does
        // not have to survive the frames of earlier cases.
        std::function<FiniteTimeAction*()> make;
        // The duration times 60: 0.25 s is 15 frames, 0.3 s is 18.
        int frames;
        Point position;
        float scale;
        std::uint8_t opacity;
        float startScaleX = 1;
        float startScaleY = 1;
        // A state on the way: after `frame` frames (none when 0).
        struct {
            int frame = 0;
            Point position;
            float scaleX = 1;
            float scaleY = 1;
        } mid = {};
    };
    const std::vector<Case> cases = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.05f, {17.3f, 50.1f});
         },
         3,
         {17.3f, 50.1f},
         1,
         255},
        {"MoveBy",
         [] {
             return MoveBy::create(0.3f, {-320, 0});
         },
         18,
         {-310, 20},
         1,
         255},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 0.4f); }, 30, {10, 20}, 0.4f, 255},
        {"FadeOut", [] { return FadeOut::create(0.2f); }, 12, {10, 20}, 1, 0},
        {"FadeTo", [] { return FadeTo::create(0.25f, 100); }, 15, {10, 20}, 1, 100},
        {"EaseOut",
         [] {
             // Easing changes the way there but not the end: 20 - 37.5 = -17.5, as without it.
             return EaseOut::create(MoveBy::create(0.3f, {0, -37.5f}), 2.0f);
         },
         18,
         {10, -17.5f},
         1,
         255},
        {"EaseBackOut",
         [] {
             return EaseBackOut::create(MoveBy::create(0.5f, {160, 0}));
         },
         30,
         {170, 20},
         1,
         255},
        {"EaseBackIn",
         [] {
             return EaseBackIn::create(MoveBy::create(0.3f, {42, 0}));
         },
         18,
         {52, 20},
         1,
         255},
        {"DelayTime", [] { return DelayTime::create(1.0f); }, 60, {10, 20}, 1, 255},
        // Each axis scales from its own start.
        {"ScaleTo both axes",
         [] { return ScaleTo::create(0.5f, 1.0f); },
         30,
         {10, 20},
         1,
         255,
         2,
         0.5f,
         {15, {10, 20}, 1.5f, 0.75f}},
        // 100 points over 0.3 s: back-ease out overshoots the end, back-ease in first backs off.
        {"EaseBackOut past the end at two thirds",
         [] {
             // Frame 12 of 18 is t = 2/3. The usual back-ease curve with overshoot 1.70158 gives
             // about 1.089 there, so x is 10 + 108.9 = 118.9, beyond the final 110.
             return EaseBackOut::create(MoveBy::create(0.3f, {100, 0}));
         },
         18,
         {110, 20},
         1,
         255,
         1,
         1,
         {12, {118.90f, 20}}},
        {"EaseBackIn behind the start at a sixth",
         [] {
             // Frame 3 of 18 is t = 1/6, where the same kind of curve gives about -0.0348, so x is
             // 10 - 3.48 = 6.52, left of the start.
             return EaseBackIn::create(MoveBy::create(0.3f, {100, 0}));
         },
         18,
         {110, 20},
         1,
         255,
         1,
         1,
         {3, {6.52f, 20}}},
    };
    for (const Case& c : cases) {
        // The cases share one node, and earlier ones leave it moved, scaled to 0.4 or transparent,
        // so everything compared below is put back before the next action starts.
        node->stopAllActions();
        node->setPosition(10, 20);
        node->setScale(c.startScaleX, c.startScaleY);
        node->setOpacity(255);
        node->runAction(c.make());
        if (c.mid.frame > 0) {
            backend.runFrames(c.mid.frame);
            EXPECT_NEAR(node->getPositionX(), c.mid.position.x, 0.01f) << c.name;
            EXPECT_NEAR(node->getPositionY(), c.mid.position.y, 0.01f) << c.name;
            // In the two-axis case frame 15 of 30 is halfway: 2 to 1 gives 1.5 and 0.5 to 1 gives
            // 0.75.
            EXPECT_NEAR(node->getScaleX(), c.mid.scaleX, 1e-4f) << c.name;
            EXPECT_NEAR(node->getScaleY(), c.mid.scaleY, 1e-4f) << c.name;
        }
        // Stops one frame short of the end. With 18 frames and a check at frame 12, this runs 5
        // more and leaves the last one for the step below; without a check on the way, mid.frame
        // is 0 and it runs 17.
        backend.runFrames(c.frames - 1 - c.mid.frame);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.name << " ended early";
        backend.runFrames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name << " ended late";
        EXPECT_EQ(node->getPosition(), c.position) << c.name;
        EXPECT_EQ(node->getScale(), c.scale) << c.name;
        EXPECT_EQ(node->getOpacity(), c.opacity) << c.name;
    }
}

TEST_F(ActionTest, FadeInComesBackFromTransparent) {
    node->setOpacity(0);
    node->runAction(FadeIn::create(0.1f));
    backend.runFrames(3);
    // After 3 of 6 frames the opacity should be near 127; the bounds leave room for rounding.
    EXPECT_GT(node->getOpacity(), 100);
    EXPECT_LT(node->getOpacity(), 155);
    backend.runFrames(3);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, SequenceOfStepsFiresItsCallbackOnceOnTheFrameOfTheirSum) {
    // A ball travelling n cells: n moves of 0.05 s (3 frames each), then the arrival callback.
    for (int cells : {1, 2, 9, 40}) {
        std::vector<FiniteTimeAction*> steps;
        for (int i = 1; i <= cells; ++i) {
            // The targets are absolute, so a round need not put the node back where the previous
            // round found it. The extra 0.3 keeps them off whole numbers, where rounding errors
            // could go unseen.
            steps.push_back(MoveTo::create(0.05f, Point(10.0f * i + 0.3f, 20)));
        }
        std::vector<int> firedAt;
        // Declared outside the loop because the callback reads it: it holds the number of the
        // frame being run when the callback fires.
        int frame = 0;
        steps.push_back(CallFunc::create([&] { firedAt.push_back(frame); }));
        node->runAction(Sequence::create(steps));
        std::vector<Point> atCellEnds;
        // The 30 frames beyond the expected end would reveal a late or a second call.
        for (frame = 1; frame <= 3 * cells + 30; ++frame) {
            backend.runFrames(1);
            if (frame % 3 == 0 && frame <= 3 * cells) {
                atCellEnds.push_back(node->getPosition());
            }
        }
        // Comparing the whole list checks the count and the moment together: for 9 cells it must
        // hold the single entry 27.
        EXPECT_EQ(firedAt, std::vector<int>{3 * cells}) << cells << " cells";
        ASSERT_EQ(atCellEnds.size(), static_cast<std::size_t>(cells));
        for (int i = 1; i <= cells; ++i) {
            // No time may be lost between steps: on frame 3i the ball has to be at target i, even
            // after 40 joined moves.
            EXPECT_EQ(atCellEnds[i - 1], Point(10.0f * i + 0.3f, 20)) << "cell " << i;
        }
    }
}

TEST_F(ActionTest, AnActionStartedByATimerOrACallbackBeginsAtThatMoment) {
    // Whatever starts it at 0.5 s, a 0.1 s move ends at 0.6 s, on frame 36.
    struct Case {
        std::string name;
        // Takes a function and arranges for it to be called 0.5 s later, so both ways of starting
        // share the check below.
        std::function<void(std::function<void()>)> startAtHalfASecond;
    };
    const std::vector<Case> cases = {
        {"timer",
         [this](std::function<void()> start) {
             node->scheduleOnce([start](float) { start(); }, 0.5f, "start");
         }},
        {"callback",
         [this](std::function<void()> start) {
             // Here the new move is added to the node while the manager is still stepping the
             // sequence that starts it.
             node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create(start)));
         }},
    };
    for (const Case& c : cases) {
        int frame = 0;
        // Stays -1 if the move never ends, which also fails the comparison with 36.
        int endedOn = -1;
        c.startAtHalfASecond([&] {
            node->runAction(Sequence::create(MoveBy::create(0.1f, {6, 0}),
                                             CallFunc::create([&] { endedOn = frame; })));
        });
        for (frame = 1; frame <= 60; ++frame) {
            backend.runFrames(1);
        }
        // 30 frames of waiting plus 6 of moving. A start that lost or gained a frame would give 37
        // or 35.
        EXPECT_EQ(endedOn, 36) << c.name;
    }
}

TEST_F(ActionTest, NestedSequencesAndSpawnsKeepTheirTiming) {
    std::vector<std::string> calls;
    auto call = [&](const std::string& name) {
        // The name is captured by value because the callback runs long after this lambda has
        // returned; the list is captured by reference and outlives the action.
        return CallFunc::create([&calls, name, this] {
            calls.push_back(name + "@" + std::to_string(backend.getDirector()->getTotalFrames()));
        });
    };
    // The spawn lasts as long as its longer part, 6 frames, although its inner sequence is done
    // after 3. The move of 12 frames then ends on frame 18, which the counter shows as 17.
    node->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.1f, {60, 0}),
                      Sequence::create(DelayTime::create(0.05f), call("half"))),
        Sequence::create(call("spawned"), MoveBy::create(0.2f, {0, 30}), call("end"))));
    backend.advance(1.0);
    // Frames are counted from 0 while the callbacks run in frame n + 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"half@2", "spawned@5", "end@17"}));
    EXPECT_EQ(node->getPosition(), Point(70, 50));
}

// A timed effect of the game's own: counts from one number to another, shown in the target's
// tag.
class CountTo : public ActionInterval {
  public:
    static CountTo* create(float duration, int from, int to) {
        return createAutoreleased<CountTo>(
            [&](CountTo& count) { return count.initWithDuration(duration, from, to); });
    }
    bool initWithDuration(float duration, int from, int to) {
        // The base must accept the duration first; if it refuses, the numbers stay untouched and
        // the failure is passed on.
        if (!ActionInterval::initWithDuration(duration)) {
            return false;
        }
        from_ = from;
        to_ = to;
        return true;
    }
    // Built from the stored settings, not from the progress so far, so a copy of a half-finished
    // count begins again at from_.
    CountTo* clone() const override { return create(getDuration(), from_, to_); }
    // Swapping the two ends is enough: 0 to 60 becomes 60 to 0 over the same duration.
    CountTo* reverse() const override { return create(getDuration(), to_, from_); }
    void update(float t) override {
        // The sum is done in floating point and cut to a whole number at the end: t = 0.5 gives 0
        // + 60 * 0.5 = 30, and reversed 60 - 60 * 0.5 = 30.
        getTarget()->setTag(
            static_cast<int>(static_cast<float>(from_) + static_cast<float>(to_ - from_) * t));
    }

  private:
    int from_ = 0;
    int to_ = 0;
};

TEST_F(ActionTest, AGameSideIntervalActionRunsThroughTheManagerClonesAndReverses) {
    Node* copyTarget = Node::create();
    Node* reverseTarget = Node::create();
    node->addChild(copyTarget);
    node->addChild(reverseTarget);
    ActionManager* manager = Director::getInstance()->getActionManager();
    // Twelve frames in all: 6 of delay, then 6 of counting, with 30 reached on frame 9.
    Sequence* count = Sequence::create(DelayTime::create(0.1f), CountTo::create(0.1f, 0, 60));
    ASSERT_TRUE(manager->addAction(count, node, false));
    backend.runFrames(3);
    // A clone of a running action starts from the beginning.
    ASSERT_TRUE(manager->addAction(count->clone(), copyTarget, false));
    ASSERT_TRUE(manager->addAction(count->reverse(), reverseTarget, false));
    std::vector<int> shown, copied, reversed;
    for (int frame = 4; frame <= 15; ++frame) {
        // The original is read after 6, 9 and 12 frames of its own. The clone is read at the same
        // ages on clock frames 9, 12 and 15, so both lists must agree, while the reversed one is
        // read at ages 3, 6 and 9.
        backend.runFrames(1);
        // The copies started three frames after the original.
        if (frame == 6 || frame == 9 || frame == 12) {
            shown.push_back(node->getTag());
            reversed.push_back(reverseTarget->getTag());
        }
        if (frame == 9 || frame == 12 || frame == 15) {
            copied.push_back(copyTarget->getTag());
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 30, 60}));
    // A clone that had taken over the original's three frames of progress would be ahead here and
    // show 30 first.
    EXPECT_EQ(copied, (std::vector<int>{0, 30, 60}));
    // Reversed, the count comes first and the delay after it.
    EXPECT_EQ(reversed, (std::vector<int>{30, 0, 0}));
    // The original ended on frame 12 and both copies on frame 15, the last one run.
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverRunsUntilStoppedByTag) {
    // A round that does not divide into frames hands what it ran over to the next one.
    struct Case {
        float delay;
        int rounds;
    };
    // 0.125 s is 7.5 frames, so 8 rounds fill the 60 frames exactly. If the half frame were
    // dropped, a round would take 8 frames and only 7 would fit.
    for (const Case c : {Case{0.1f, 10}, Case{0.125f, 8}}) {
        int rounds = 0;
        Action* repeat = RepeatForever::create(
            Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] { ++rounds; })));
        repeat->setTag(5);
        node->runAction(repeat);
        backend.advance(1.0);
        EXPECT_EQ(rounds, c.rounds) << c.delay;
        EXPECT_EQ(node->getActionByTag(5), repeat);
        node->stopActionByTag(5);
        backend.advance(1.0);
        // Another second passes after the stop, and the count must not have moved.
        EXPECT_EQ(rounds, c.rounds) << c.delay;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, StoppingByTagStopsTheFirstOrEveryActionWithTheTag) {
    struct Case {
        std::string name;
        std::function<void(Node*)> stop;
        std::size_t left;
    };
    const std::vector<Case> cases = {
        {"first", [](Node* target) { target->stopActionByTag(7); }, 3},
        {"all", [](Node* target) { target->stopAllActionsByTag(7); }, 1},
        {"unknown tag", [](Node* target) { target->stopAllActionsByTag(9); }, 4},
    };
    for (const Case& c : cases) {
        node->stopAllActions();
        for (int tag : {7, 8, 7, 7}) {
            // runAction returns the action it was given, so the tag is set once the action is
            // already running.
            node->runAction(MoveBy::create(1.0f, {1, 0}))->setTag(tag);
        }
        c.stop(node);
        // Counted right after the stop and again a frame later: the removal takes effect at once,
        // and the next update neither drops nor restores an action.
        EXPECT_EQ(node->getNumberOfRunningActions(), c.left) << c.name;
        backend.runFrames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), c.left) << c.name;
    }
    // The last case matched no tag, so all four actions are still running, and the lookup has to
    // pass over the first one, tagged 7.
    EXPECT_EQ(node->getActionByTag(8)->getTag(), 8);
}

TEST_F(ActionTest, AnActionStoppedFromItsOwnCallbackRunsNothingMore) {
    struct Case {
        std::string name;
        // Builds the action around a callback that stops it and what must not run after it.
        std::function<Action*(FiniteTimeAction* stop, FiniteTimeAction* after)> make;
    };
    // A move without duration, which takes effect as soon as it is reached. If one ran after the
    // stop, x would be 15 instead of 10.
    const auto nudge = [] { return MoveBy::create(0, {5, 0}); };
    const std::vector<Case> cases = {
        {"sequence",
         [&](FiniteTimeAction* stop, FiniteTimeAction* after) {
             return Sequence::create(DelayTime::create(0.1f), stop, after, nudge());
         }},
        {"spawn",
         [&](FiniteTimeAction* stop, FiniteTimeAction* after) {
             // Both branches reach their callbacks on the same frame, so stopping in the first
             // must hold back the second within the same update.
             return Spawn::create(Sequence::create(DelayTime::create(0.1f), stop),
                                  Sequence::create(DelayTime::create(0.1f), after, nudge()));
         }},
        {"repeat forever",
         [&](FiniteTimeAction* stop, FiniteTimeAction* after) {
             return RepeatForever::create(
                 Sequence::create(DelayTime::create(0.1f), stop, after, nudge()));
         }},
        {"sequence in a spawn in a sequence",
         [&](FiniteTimeAction* stop, FiniteTimeAction* after) {
             // The stop comes from two levels down, halfway through the spawn; neither the inner
             // sequence nor the outer one may continue to its next step.
             return Sequence::create(
                 Spawn::create(DelayTime::create(0.2f),
                               Sequence::create(DelayTime::create(0.1f), stop, after)),
                 nudge());
         }},
        {"repeat forever of a spawn",
         [&](FiniteTimeAction* stop, FiniteTimeAction* after) {
             return RepeatForever::create(
                 Spawn::create(Sequence::create(DelayTime::create(0.1f), stop),
                               Sequence::create(DelayTime::create(0.1f), after, nudge())));
         }},
    };
    for (const Case& c : cases) {
        // Stopped by hand: the node stays where it was.
        std::vector<std::string> ran;
        node->setPosition(10, 20);
        node->runAction(c.make(CallFunc::create([this] { node->stopAllActions(); }),
                               CallFunc::create([&ran] { ran.push_back("after stop"); })));
        // The stop happens at 0.1 s, so 0.4 s remain in which a leftover step, or another round of
        // a repeating action, would show.
        backend.advance(0.5);
        EXPECT_TRUE(ran.empty()) << c.name;
        EXPECT_EQ(node->getPosition(), Point(10, 20)) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;

        // Removed with cleanup and dropped: nothing more runs on the freed node.
        Node* ball = Node::create();
        node->addChild(ball);
        // The ball removes itself while its own action is being stepped, so the rest of that
        // update has to cope with the target having left the scene.
        ball->runAction(c.make(CallFunc::create([ball] { ball->removeFromParent(); }),
                               CallFunc::create([&ran] { ran.push_back("after removal"); })));
        backend.advance(0.5);
        EXPECT_TRUE(ran.empty()) << c.name;
        EXPECT_EQ(node->getChildrenCount(), 0u) << c.name;
    }
    // Covers the removed balls too, whose actions can no longer be counted through the node.
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CoveredNodeHoldsItsActionsAndTimersUntilItReturns) {
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.5f, "tick");
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    backend.advance(0.5);
    // Covers the scene holding the node halfway through the move, one tick into the timer.
    Director::getInstance()->pushScene(Scene::create());
    backend.advance(2.0);
    // Had the two covered seconds counted, there would be four more ticks and the move would have
    // finished at x = 70.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(node->getPosition(), Point(40, 20));
    Director::getInstance()->popScene();
    backend.advance(0.5);
    // The remaining half second of the move and one timer interval pass after the return, as if
    // the covered time had not existed.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(node->getPosition(), Point(70, 20));
}

TEST_F(ActionTest, SchedulingAKeyAgainOnlyChangesItsInterval) {
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 1.0f, "tick");
    // The key is already in use, so this callback is not taken: three seconds give 3 ticks, where
    // the new callback would have added 100 at a time.
    node->schedule([&](float) { ticks += 100; }, 1.0f, "tick");
    backend.advance(3.0);
    EXPECT_EQ(ticks, 3);
    node->schedule([&](float) { ++ticks; }, 0.5f, "tick");
    // One second at the new interval of 0.5 s adds two ticks, making 5.
    backend.advance(1.0);
    EXPECT_EQ(ticks, 5);
    node->pause();
    backend.advance(2.0);
    EXPECT_EQ(ticks, 5);
    // Resumed and unscheduled with no frame between, so nothing saved up during the pause may fire
    // afterwards.
    node->resume();
    node->unschedule("tick");
    backend.advance(2.0);
    EXPECT_EQ(ticks, 5);
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(ActionTest, ActionOnANodeOffStageWaitsForItToEnter) {
    Node* offStage = Node::create();
    // No parent holds the node yet, so the test keeps its own reference through the frames below
    // and gives it up once addChild has made the node a child.
    offStage->retain();
    offStage->runAction(MoveBy::create(0.1f, {5, 0}));
    backend.advance(1.0);
    EXPECT_EQ(offStage->getPosition(), Point(0, 0));
    node->addChild(offStage);
    offStage->release();
    // Exactly the move's own duration counted from entering; the full second spent off stage must
    // not have used any of it up.
    backend.advance(0.1);
    EXPECT_EQ(offStage->getPosition(), Point(5, 0));
}

TEST_F(ActionTest, NodesDroppedDuringTheirActionsLeakNothing) {
    // Taken after SetUp, so the scene and the fixture's node belong to the baseline and only what
    // this test creates has to disappear.
    const auto before = Ref::liveObjectCount();
    // Removed without cleanup by its own callback: freed once the sequence is over.
    Node* ball = Node::create();
    node->addChild(ball);
    ball->runAction(Sequence::create(MoveBy::create(0.1f, {1, 1}), CallFunc::create([ball] {
                                         // Passing false leaves the node's actions in place, so
                                         // the sequence is still registered for a ball that has
                                         // lost its parent.
                                         ball->removeFromParentAndCleanup(false);
                                     })));
    // Dropped halfway through a repeating action.
    Node* spinner = Node::create();
    node->addChild(spinner);
    spinner->runAction(RepeatForever::create(MoveBy::create(0.2f, {1, 0})));
    // Six frames: the ball has just removed itself, and the spinner is halfway through its first
    // 0.2 s round.
    backend.advance(0.1);
    spinner->removeFromParentAndCleanup(false);
    backend.advance(0.5);
    // The pool may still hold references to objects created above, which would otherwise count as
    // live.
    AutoreleasePool::current().drain();
    EXPECT_EQ(Ref::liveObjectCount(), before);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, BadActionsAreRefusedWithALogLine) {
    sorvel::test::LogCapture log;
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    // The rate of 0 is what gets refused; the null result then serves as the failed part below.
    EaseOut* failed = EaseOut::create(MoveBy::create(1, {}), 0.0f);
    EXPECT_EQ(failed, nullptr);
    // A null part makes the whole sequence fail instead of being skipped.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {}), failed), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    Action* move = MoveBy::create(1, {});
    node->runAction(move);
    Node* other = Node::create();
    // The action already runs on the first node, and one action cannot serve two targets.
    EXPECT_EQ(other->runAction(move), nullptr);
    // Five refusals, one line each: the null action, the zero rate, the sequence with a null part,
    // the empty repeat and the second target.
    EXPECT_EQ(log.lines().size(), 5u);
}

TEST_F(ActionTest, ReversesUndoTheirForwardActions) {
    Sequence* forward = Sequence::create(MoveBy::create(0.1f, {30, 0}), DelayTime::create(0.1f),
                                         MoveBy::create(0.1f, {0, 12}));
    // Both halves take 0.3 s. The way out adds (30, 0) and (0, 12), and the way back takes them
    // off again in the opposite order.
    node->runAction(Sequence::create(forward, forward->reverse()));
    backend.advance(0.6);
    EXPECT_EQ(node->getPosition(), Point(10, 20));
    // A move to a fixed point has no reverse and gives null, unlike the relative moves above.
    EXPECT_EQ(MoveTo::create(1, {})->reverse(), nullptr);

    // A reversed spawn ends its shorter parts with the longest: the fade waits 0.2 s.
    Spawn* spawn = Spawn::create(MoveBy::create(0.3f, {30, 0}), FadeOut::create(0.1f));
    // The reverse of a fade-out is a fade-in, so it has to start from a transparent node.
    node->setOpacity(0);
    node->runAction(spawn->reverse());
    backend.runFrames(9);
    // Halfway through 18 frames, half of the -30 is done: 10 - 15 = -5. The fade has not begun, as
    // it fills frames 13 to 18.
    EXPECT_NEAR(node->getPositionX(), -5, 1e-3);
    EXPECT_EQ(node->getOpacity(), 0);
    // On frame 17 the fade has done 5 of its 6 frames, so the opacity lies strictly between the
    // ends.
    backend.runFrames(8);
    EXPECT_GT(node->getOpacity(), 0);
    EXPECT_LT(node->getOpacity(), 255);
    backend.runFrames(1);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getPosition(), Point(-20, 20));
}

// Records the frames an animation shows.
class FrameProbe : public Node {
  public:
    // Stores the pointer without keeping the frame alive, which is enough because the tests only
    // compare pointers and never look inside them.
    void setDisplayFrame(SpriteFrame* frame) override { shown.push_back(frame); }
    std::vector<SpriteFrame*> shown;
};

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelayAndKeepsTheLast) {
    Image image;
    // 4 x 4 pixels of 4 bytes each make the 64 bytes.
    ASSERT_TRUE(image.initWithRawData(4, 4, std::vector<unsigned char>(64, 255)));
    Texture* texture = Texture::createWithImage(image);
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) {
        frames.push_back(SpriteFrame::create(texture, Rect(static_cast<float>(i), 0, 1, 1)));
    }
    auto* probe = new FrameProbe();
    node->addChild(probe);
    // The node was made with new, so it starts with a reference belonging to the test. After
    // addChild that one is given up and the parent decides how long the probe lives.
    probe->release();
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    Animation* twoLoops = Animation::createWithSpriteFrames(frames, 0.1f, 2);
    // Used only after the frames run below, so it needs a reference of its own until the release
    // at the end of the test.
    twoLoops->retain();
    probe->runAction(Animate::create(animation));
    std::vector<std::size_t> countAfterFrame;
    for (int frame = 1; frame <= 30; ++frame) {
        backend.runFrames(1);
        // Index i holds the count after clock frame i + 1, so index 5 is frame 6, where the second
        // picture is due.
        countAfterFrame.push_back(probe->shown.size());
    }
    // Frame k (0-based) appears on clock frame 6k + 1 (6k for k > 0 ends the previous one).
    EXPECT_EQ(countAfterFrame[0], 1u);
    EXPECT_EQ(countAfterFrame[5], 2u);
    EXPECT_EQ(countAfterFrame[11], 3u);
    EXPECT_EQ(countAfterFrame[17], 4u);
    // The animation ended on frame 24; six frames later no further picture may have been set.
    EXPECT_EQ(countAfterFrame[29], 4u);
    // Comparing the whole list also rules out a picture being set twice in a row.
    EXPECT_EQ(probe->shown, frames);
    EXPECT_EQ(probe->getNumberOfRunningActions(), 0u);

    // Two loops: the frames twice, in order, over 0.8 s.
    probe->shown.clear();
    probe->runAction(Animate::create(twoLoops));
    // 0.8 s is 48 frames: the action must still be running after 47 and be gone after one more.
    backend.runFrames(47);
    EXPECT_EQ(probe->getNumberOfRunningActions(), 1u);
    backend.runFrames(1);
    std::vector<SpriteFrame*> twice = frames;
    twice.insert(twice.end(), frames.begin(), frames.end());
    EXPECT_EQ(probe->shown, twice);
    EXPECT_EQ(probe->getNumberOfRunningActions(), 0u);
    twoLoops->release();
}

}  // namespace
