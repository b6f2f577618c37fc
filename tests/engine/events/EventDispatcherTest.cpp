/*
 * Drives the event dispatcher with simulated input and checks who hears what, and in which order.
 * Input goes through the headless backend, a frame is run, and the listeners append their name and
 * phase to one shared list that the test then compares. Custom events are dispatched directly
 * instead, without a frame. Touch and key listeners are mostly tied to nodes of the running scene,
 * so draw order, pausing, covering and removal decide whether they are reached.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "headless/HeadlessBackend.h"
#include "support/LogCapture.h"

namespace {

using engine::Director;
using engine::EventListenerTouchOneByOne;
using engine::KeyCode;
using engine::Node;
using engine::Point;

class EventDispatcherTest : public ::testing::Test {
  protected:
    // The scene has to be running before input is sent, since listeners tied to nodes outside the
    // running scene stay silent.
    void SetUp() override {
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }

    // A touch listener on `node` that writes "<name>.<phase>" and claims when told to.
    EventListenerTouchOneByOne* listen(const std::string& name, bool claims, bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The name is captured by value because the callback runs long after this helper returns.
        // The returned flag is the claim: without it the listener hears no later phase of that
        // touch.
        listener->onTouchBegan = [this, name, claims](engine::Touch*, engine::Event*) {
            heard.push_back(name + ".began");
            return claims;
        };
        listener->onTouchMoved = [this, name](engine::Touch*, engine::Event*) {
            heard.push_back(name + ".moved");
        };
        listener->onTouchEnded = [this, name](engine::Touch* touch, engine::Event*) {
            heard.push_back(name + ".ended");
            // Keeps where the touch began, not where it ended, so a test can check that the start
            // survives moves.
            lastStart = touch->getStartLocation();
        };
        listener->onTouchCancelled = [this, name](engine::Touch*, engine::Event*) {
            heard.push_back(name + ".cancelled");
        };
        return listener;
    }

    // A keyboard listener on `node` that writes "<name>.pressed" and "<name>.released".
    engine::EventListenerKeyboard* listenKeys(const std::string& name, bool stops) {
        auto* listener = engine::EventListenerKeyboard::create();
        // The event is recorded before it is stopped, so a stopping listener still shows up in the
        // list itself.
        listener->onKeyPressed = [this, name, stops](KeyCode, engine::Event* event) {
            heard.push_back(name + ".pressed");
            if (stops) {
                event->stopPropagation();
            }
        };
        listener->onKeyReleased = [this, name, stops](KeyCode, engine::Event* event) {
            heard.push_back(name + ".released");
            if (stops) {
                event->stopPropagation();
            }
        };
        return listener;
    }

    // Siblings with the same z are drawn in the order they were added, so the order of calls
    // matters to tests that compare who is on top.
    Node* addNode(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // Members are initialised from top to bottom: the backend exists before the director is
    // fetched, and the director is set before the dispatcher is read from it.
    engine::headless::HeadlessBackend backend;
    Director* director = Director::getInstance();
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    engine::Scene* scene = nullptr;
    std::vector<std::string> heard;
    Point lastStart;
};

TEST_F(EventDispatcherTest, NodeDrawnOnTopHearsFirstAndFixedPrioritiesFrameTheNodes) {
    Node* back = addNode(scene, 0);
    Node* front = addNode(scene, 0);
    Node* under = addNode(front, -1);  // drawn before front itself
    Node* over = addNode(back, 5);     // over back, but back's subtree is below front
    Node* level = addNode(front, 0);   // a child at z 0 is drawn over its parent
    // Registration order differs from the expected order on purpose. The nodes are drawn as back,
    // over, under, front, level, and touches go through them in reverse. Fixed priorities run in
    // ascending order around them: -5 and -1 before the nodes, 10 after.
    dispatcher->addEventListenerWithSceneGraphPriority(listen("back", false, false), back);
    dispatcher->addEventListenerWithSceneGraphPriority(listen("front", false, false), front);
    dispatcher->addEventListenerWithSceneGraphPriority(listen("under", false, false), under);
    dispatcher->addEventListenerWithSceneGraphPriority(listen("over", false, false), over);
    dispatcher->addEventListenerWithSceneGraphPriority(listen("level", false, false), level);
    dispatcher->addEventListenerWithFixedPriority(listen("late", false, false), 10);
    dispatcher->addEventListenerWithFixedPriority(listen("early2", false, false), -1);
    dispatcher->addEventListenerWithFixedPriority(listen("early1", false, false), -5);
    // Nobody claims or swallows, so this single began passes through all eight listeners.
    backend.touchBegan({1, 1});
    backend.runFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"early1.began", "early2.began", "level.began",
                                               "front.began", "under.began", "over.began",
                                               "back.began", "late.began"}));
}

TEST_F(EventDispatcherTest, ClaimerHearsTheRestOfTheTouchAndSwallowingStopsOthers) {
    struct Case {
        bool topClaims, topSwallows;
        std::vector<std::string> heard;
    };
    // The bottom listener claims whenever it is reached. A top that does not claim hears only the
    // began; one that claims without swallowing shares each phase with the bottom; one that also
    // swallows keeps even the began from it.
    const Case cases[] = {
        {false, false, {"top.began", "bottom.began", "bottom.moved", "bottom.ended"}},
        {true,
         false,
         {"top.began", "bottom.began", "top.moved", "bottom.moved", "top.ended", "bottom.ended"}},
        {true, true, {"top.began", "top.moved", "top.ended"}},
    };
    for (const Case& c : cases) {
        // Nodes of earlier cases stay in the scene, so their listeners must go or they would write
        // into this case's list.
        dispatcher->removeAllEventListeners();
        heard.clear();
        Node* bottom = addNode(scene, 0);
        Node* top = addNode(scene, 1);
        dispatcher->addEventListenerWithSceneGraphPriority(listen("bottom", true, false), bottom);
        dispatcher->addEventListenerWithSceneGraphPriority(
            listen("top", c.topClaims, c.topSwallows), top);
        // All three phases are handed in before one frame runs, and they must still arrive one by
        // one in this order.
        backend.touchBegan({5, 5});
        backend.touchMoved({6, 6});
        backend.touchEnded({7, 7});
        backend.runFrames(1);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(lastStart, Point(5, 5));
    }
}

TEST_F(EventDispatcherTest, ListenersOfACoveredSceneAreSilentUntilItReturns) {
    Node* screen = addNode(scene, 0);
    dispatcher->addEventListenerWithSceneGraphPriority(listen("below", false, false), screen);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, engine::Event*) {
        heard.push_back("key " + std::to_string(static_cast<int>(key)));
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, screen);

    engine::Scene* cover = engine::Scene::create();
    director->pushScene(cover);
    backend.tap({1, 1});
    backend.pressKey(KeyCode::Back);
    backend.runFrames(1);
    EXPECT_TRUE(heard.empty());

    // Input sent while the scene was covered is dropped, not saved up: of two taps and two key
    // presses, only the second of each is in the list below.
    director->popScene();
    backend.tap({1, 1});
    backend.pressKey(KeyCode::Back);
    backend.runFrames(1);
    // The listener does not claim, so its tap leaves just a began. The 6 is the numeric value of
    // KeyCode::Back.
    EXPECT_EQ(heard, (std::vector<std::string>{"below.began", "key 6"}));
}

TEST_F(EventDispatcherTest, PausedNodeSilencesItsListenersAndCleanupRemovesThem) {
    Node* screen = addNode(scene, 0);
    dispatcher->addEventListenerWithSceneGraphPriority(listen("screen", false, false), screen);
    screen->pause();
    backend.tap({1, 1});
    backend.runFrames(1);
    EXPECT_TRUE(heard.empty());
    screen->resume();
    backend.tap({1, 1});
    backend.runFrames(1);
    // The tap made during the pause is not replayed after resume().
    EXPECT_EQ(heard.size(), 1u);
    // Compared with a count taken just before, so the check does not depend on how many other
    // listeners are registered.
    const std::size_t before = dispatcher->getListenerCount();
    screen->removeFromParent();
    EXPECT_EQ(dispatcher->getListenerCount(), before - 1);
}

TEST_F(EventDispatcherTest, AListenerSilencedByAnEarlierOneDoesNotHearTheSameEvent) {
    // The top listener's began silences the bottom one: a closing dialog does not pass its tap
    // (or its back press) to the screen below.
    struct Case {
        std::string name;
        // Receives both the listener and its node, since some cases act on one and some on the
        // other.
        std::function<void(engine::EventListener* bottom, Node* bottomNode)> silence;
    };
    const std::vector<Case> cases = {
        {"removed",
         [this](engine::EventListener* bottom, Node*) { dispatcher->removeEventListener(bottom); }},
        {"node paused", [](engine::EventListener*, Node* bottomNode) { bottomNode->pause(); }},
        {"disabled", [](engine::EventListener* bottom, Node*) { bottom->setEnabled(false); }},
        {"node removed",
         [](engine::EventListener*, Node* bottomNode) { bottomNode->removeFromParent(); }}};
    for (const Case& c : cases) {
        dispatcher->removeAllEventListeners();
        heard.clear();
        Node* bottom = addNode(scene, 0);
        // The "node removed" case takes the node from its parent, yet resume() is still called on
        // it later. This reference keeps it alive until the release() at the end of the pass.
        bottom->retain();
        Node* top = addNode(scene, 1);
        EventListenerTouchOneByOne* bottomTouches = listen("bottom", true, false);
        engine::EventListenerKeyboard* bottomKeys = listenKeys("bottom", false);
        // Kept for the restore between the tap and the key.
        bottomTouches->retain();
        dispatcher->addEventListenerWithSceneGraphPriority(bottomTouches, bottom);
        dispatcher->addEventListenerWithSceneGraphPriority(bottomKeys, bottom);
        auto* topTouches = EventListenerTouchOneByOne::create();
        // Captures this pass's locals by reference, so no input may reach this listener once the
        // pass is over. The next pass removes it before sending any.
        topTouches->onTouchBegan = [&](engine::Touch*, engine::Event*) {
            heard.push_back("top.began");
            c.silence(bottomTouches, bottom);
            // The top neither claims nor swallows, so only the silencing can explain why the
            // bottom hears nothing. As the bottom claims, a leaked began would bring its ended
            // along too.
            return false;
        };
        auto* topKeys = engine::EventListenerKeyboard::create();
        topKeys->onKeyReleased = [&](KeyCode, engine::Event*) {
            heard.push_back("top.released");
            c.silence(bottomKeys, bottom);
        };
        dispatcher->addEventListenerWithSceneGraphPriority(topTouches, top);
        dispatcher->addEventListenerWithSceneGraphPriority(topKeys, top);
        backend.tap({5, 5});
        backend.runFrames(1);
        // Undoes what the tap's silencing did. A node still paused would keep the key listener
        // quiet before the top's key callback had a chance to silence it.
        bottom->resume();
        bottomTouches->setEnabled(true);
        // Only the release is sent. The top silences on release, so a press would first reach the
        // bottom and add "bottom.pressed".
        backend.keyReleased(KeyCode::Back);
        backend.runFrames(1);
        EXPECT_EQ(heard, (std::vector<std::string>{"top.began", "top.released"})) << c.name;
        bottomTouches->release();
        bottom->release();
    }
}

TEST_F(EventDispatcherTest, NoListenerKeepsAClaimOnATouchThatEnded) {
    // The claimer cannot hear the end: its scene is covered, or its node paused.
    struct Case {
        std::string name;
        // Must leave the claimer unable to hear, and restore must undo it, because the same
        // listener takes the second tap.
        std::function<void(Node* claimerNode)> silence;
        std::function<void(Node* claimerNode)> restore;
    };
    const std::vector<Case> cases = {
        {"scene covered", [this](Node*) { director->pushScene(engine::Scene::create()); },
         [this](Node*) { director->popScene(); }},
        {"node paused", [](Node* node) { node->pause(); }, [](Node* node) { node->resume(); }},
    };
    for (const Case& c : cases) {
        dispatcher->removeAllEventListeners();
        heard.clear();
        Node* node = addNode(scene, 0);
        EventListenerTouchOneByOne* claimer = listen("claimer", true, true);
        dispatcher->addEventListenerWithSceneGraphPriority(claimer, node);
        backend.touchBegan({5, 5});
        // The began gets a frame of its own so that the claim exists before the claimer is
        // silenced.
        backend.runFrames(1);
        EXPECT_EQ(claimer->getClaimedTouchCount(), 1u) << c.name;
        c.silence(node);
        backend.touchEnded({5, 5});
        backend.runFrames(1);
        // The claim is dropped although the claimer was never told of the end. That is why the
        // list below holds a first began with no ended or cancelled after it.
        EXPECT_EQ(claimer->getClaimedTouchCount(), 0u) << c.name;
        c.restore(node);
        // A claim left over from the first touch would show here as a count of 1 after a complete
        // tap.
        backend.tap({6, 6});
        backend.runFrames(1);
        EXPECT_EQ(claimer->getClaimedTouchCount(), 0u) << c.name;
        EXPECT_EQ(heard,
                  (std::vector<std::string>{"claimer.began", "claimer.began", "claimer.ended"}))
            << c.name;
    }
}

TEST_F(EventDispatcherTest, KeyListenersHearPressAndReleaseInOrderUntilOneStopsTheEvent) {
    struct Case {
        bool topStops;
        std::vector<std::string> afterPress;
        std::vector<std::string> afterRelease;
    };
    // The list is not cleared between press and release, so the second expectation includes the
    // first. Stopping the press does not carry over: the release is a new event, which the top
    // hears again and stops again.
    const Case cases[] = {
        {false,
         {"top.pressed", "bottom.pressed"},
         {"top.pressed", "bottom.pressed", "top.released", "bottom.released"}},
        {true, {"top.pressed"}, {"top.pressed", "top.released"}},
    };
    for (const Case& c : cases) {
        dispatcher->removeAllEventListeners();
        heard.clear();
        // The bottom is registered first but sits at z 0, so the top at z 1 still hears first.
        dispatcher->addEventListenerWithSceneGraphPriority(listenKeys("bottom", false),
                                                           addNode(scene, 0));
        dispatcher->addEventListenerWithSceneGraphPriority(listenKeys("top", c.topStops),
                                                           addNode(scene, 1));
        backend.keyPressed(KeyCode::Back);
        backend.runFrames(1);
        EXPECT_EQ(heard, c.afterPress) << c.topStops;
        backend.keyReleased(KeyCode::Back);
        backend.runFrames(1);
        EXPECT_EQ(heard, c.afterRelease) << c.topStops;
    }
}

TEST_F(EventDispatcherTest, ASecondBeganForATouchStillDownCancelsTheFirst) {
    sorvel::test::LogCapture log;
    EventListenerTouchOneByOne* claimer = listen("claimer", true, true);
    dispatcher->addEventListenerWithSceneGraphPriority(claimer, addNode(scene, 0));
    // The second argument is the touch id, which ties the later phases to this began.
    backend.touchBegan({5, 5}, 3);
    backend.runFrames(1);
    // Its end was lost: the same id begins again.
    backend.touchBegan({8, 8}, 3);
    backend.runFrames(1);
    EXPECT_EQ(log.count("Director: touch 3 began twice; the first is cancelled"), 1);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"claimer.began", "claimer.cancelled", "claimer.began"}));
    // The repeated id leaves one claim, not two, because the cancel gave up the first.
    EXPECT_EQ(claimer->getClaimedTouchCount(), 1u);
    backend.touchEnded({8, 8}, 3);
    backend.runFrames(1);
    EXPECT_EQ(heard.back(), "claimer.ended");
    // The end belongs to the second touch, so its start is reported and not the {5, 5} of the
    // cancelled one.
    EXPECT_EQ(lastStart, Point(8, 8));
    EXPECT_EQ(claimer->getClaimedTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, CustomEventsReachListenersOfTheirName) {
    std::vector<std::string> got;
    int payload = 42;
    dispatcher->addCustomEventListener("event_app_started", [&](engine::EventCustom* event) {
        // The user data is an untyped pointer to the sender's own variable, so the listener must
        // know the type to cast to, and the variable must outlive the dispatch.
        got.push_back(event->getEventName() + " " +
                      std::to_string(*static_cast<int*>(event->getUserData())));
    });
    dispatcher->addCustomEventListener("other", [&](engine::EventCustom*) { got.push_back("x"); });
    // Listeners run before this call returns: the list is checked without running a frame. The
    // dispatch after the removal adds nothing, which leaves one entry.
    dispatcher->dispatchCustomEvent("event_app_started", &payload);
    dispatcher->removeCustomEventListeners("event_app_started");
    dispatcher->dispatchCustomEvent("event_app_started", &payload);
    EXPECT_EQ(got, (std::vector<std::string>{"event_app_started 42"}));
}

TEST_F(EventDispatcherTest, BadRegistrationsAreRefused) {
    sorvel::test::LogCapture log;
    // Left without callbacks, which is enough for the dispatcher to refuse it.
    auto* incomplete = EventListenerTouchOneByOne::create();
    auto* listener = listen("a", false, false);
    EXPECT_FALSE(dispatcher->addEventListenerWithFixedPriority(nullptr, 1));
    EXPECT_FALSE(dispatcher->addEventListenerWithFixedPriority(incomplete, 1));
    // Zero is no valid fixed priority: negative ones run before the nodes' listeners and positive
    // ones after.
    EXPECT_FALSE(dispatcher->addEventListenerWithFixedPriority(listener, 0));
    EXPECT_FALSE(dispatcher->addEventListenerWithSceneGraphPriority(listener, nullptr));
    // The refused attempts above must leave the listener unregistered, or this would fail as a
    // second registration, as the next line does with another priority.
    EXPECT_TRUE(dispatcher->addEventListenerWithFixedPriority(listener, 1));
    EXPECT_FALSE(dispatcher->addEventListenerWithFixedPriority(listener, 2));
    // Five refusals log one line each, and the accepted registration logs none under this prefix.
    EXPECT_EQ(log.countPrefix("EventDispatcher"), 5);
}

}  // namespace
