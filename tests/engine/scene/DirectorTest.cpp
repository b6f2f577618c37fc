/*
 * Checks the director's window size, its scene stack and the lifetime of scenes, with frames run
 * by hand through a headless backend. Scenes hold a Screen layer that writes each enter and exit
 * hook to a shared journal, and the tests compare that journal with the expected order. Object
 * lifetimes are checked by comparing the count of live objects before and after. The journal is
 * global, so the fixture clears it before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "headless/HeadlessBackend.h"

namespace {

using engine::Director;
using engine::Scene;
using engine::Size;

std::vector<std::string> journal;

// A screen that writes its hooks to the journal.
class Screen : public engine::Layer {
  public:
    // The name is set before init, and the result is autoreleased: a caller who needs it beyond
    // the next drain must retain it or add it to a parent.
    static Screen* create(const std::string& name) {
        return engine::createAutoreleased<Screen>([&](Screen& screen) {
            screen.name = name;
            return screen.init();
        });
    }
    // Each hook calls the base class first and writes its line afterwards.
    void onEnter() override {
        Layer::onEnter();
        journal.push_back(name + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        journal.push_back(name + ".entered");
    }
    void onExitTransitionDidStart() override {
        Layer::onExitTransitionDidStart();
        journal.push_back(name + ".exiting");
    }
    void onExit() override {
        Layer::onExit();
        journal.push_back(name + ".exit");
    }
    std::string name;
};

Scene* sceneWith(const std::string& name) {
    Scene* scene = Scene::create();
    scene->addChild(Screen::create(name));
    return scene;
}

// Members are built in order, so the backend exists before the director is fetched.
class DirectorTest : public ::testing::Test {
  protected:
    void SetUp() override { journal.clear(); }
    engine::headless::HeadlessBackend backend;
    Director* director = Director::getInstance();
};

TEST_F(DirectorTest, FixedWidthPolicyKeepsThe320PointWidth) {
    struct Case {
        Size frame;
        Size window;
    };
    // The scale is frame width / 320 and the window height is frame height / scale, rounded up.
    // For 720x1184 the scale is 2.25 and 1184 / 2.25 = 526.2, which gives 527.
    const Case cases[] = {
        {{320, 480}, {320, 480}},
        {{540, 960}, {320, 569}},
        {{640, 960}, {320, 480}},
        {{768, 1024}, {320, 427}},
        // The height is taken up, even when its fraction is below one half.
        {{720, 1184}, {320, 527}},
        {{600, 1024}, {320, 547}},
    };
    for (const Case& c : cases) {
        engine::View* view = engine::View::create("test", c.frame);
        view->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::FixedWidth);
        director->setView(view);
        EXPECT_EQ(director->getWinSize(), c.window) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(director->getFrameSize(), c.frame);
        EXPECT_FLOAT_EQ(director->getVisibleSize().width, 320.0f);
    }
}

TEST_F(DirectorTest, SceneStackRunsEnterAndExitHooksInOrder) {
    struct Step {
        std::string operation;
        std::vector<std::string> hooks;
        std::size_t depth;
    };
    // The steps build on each other, so their order matters. After D replaces B the stack is A, D;
    // pushing E makes it 3 deep, and going to the root drops both and enters A again.
    const std::vector<Step> steps = {
        {"run A", {"A.enter", "A.entered"}, 1},
        {"push B", {"A.exiting", "A.exit", "B.enter", "B.entered"}, 2},
        {"push C", {"B.exiting", "B.exit", "C.enter", "C.entered"}, 3},
        {"pop", {"C.exiting", "C.exit", "B.enter", "B.entered"}, 2},
        {"replace D", {"B.exiting", "B.exit", "D.enter", "D.entered"}, 2},
        {"push E", {"D.exiting", "D.exit", "E.enter", "E.entered"}, 3},
        {"root", {"E.exiting", "E.exit", "A.enter", "A.entered"}, 1},
    };
    for (const Step& step : steps) {
        journal.clear();
        // The scene name is the last letter, "B" for "push B". The steps without a name compute
        // one too but do not use it.
        const std::string name = step.operation.substr(step.operation.size() - 1);
        if (step.operation.starts_with("run")) {
            director->runWithScene(sceneWith(name));
        } else if (step.operation.starts_with("push")) {
            director->pushScene(sceneWith(name));
        } else if (step.operation.starts_with("replace")) {
            director->replaceScene(sceneWith(name));
        } else if (step.operation == "pop") {
            director->popScene();
        } else {
            director->popToRootScene();
        }
        EXPECT_EQ(journal, step.hooks) << step.operation;
        EXPECT_EQ(director->getSceneStackDepth(), step.depth) << step.operation;
    }
}

TEST_F(DirectorTest, SceneChangesAskedForInAFrameWaitForTheEndOfTheScheduler) {
    director->runWithScene(sceneWith("A"));
    Scene* b = sceneWith("B");
    // The scene is autoreleased and is only pushed later, inside a frame, so the test keeps its
    // own reference until the release at the end.
    b->retain();
    director->getRunningScene()->scheduleOnce(
        [&](float) {
            director->pushScene(b);
            // Still the old scene while the timers run.
            journal.push_back(director->getRunningScene() == b ? "switched" : "not yet");
        },
        0.0f, "push");
    journal.clear();
    backend.runFrames(1);
    // "not yet" comes first: the push inside the timer only takes effect once the timers are done.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"not yet", "A.exiting", "A.exit", "B.enter", "B.entered"}));
    EXPECT_EQ(director->getRunningScene(), b);
    b->release();
}

TEST_F(DirectorTest, PoppedSceneAndItsNodesAreReleased) {
    director->runWithScene(sceneWith("A"));
    // Runs a frame first, so that temporaries from starting A are gone before the count is taken.
    backend.runFrames(1);
    const auto before = engine::Ref::liveObjectCount();
    Scene* b = sceneWith("B");
    // The screen is at index 1 because the scene already holds another child at 0.
    auto* screen = b->getChildren()[1];
    screen->schedule([](float) {}, 0.5f, "tick");
    screen->addChild(engine::Node::create());
    director->pushScene(b);
    // Long enough for the 0.5 second timer to fire, so a timer that has run is part of what must
    // be released.
    backend.advance(1.0);
    director->popScene();
    // References still waiting in the pool would keep objects alive and spoil the count.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

// Tells when it is freed.
class Watched : public engine::Node {
  public:
    explicit Watched(bool* freed) : freed_(freed) {}
    ~Watched() override { *freed_ = true; }

  private:
    bool* freed_;
};

TEST_F(DirectorTest, WhatAFrameAutoreleasedIsGoneAfterThatFrame) {
    director->runWithScene(sceneWith("A"));
    backend.runFrames(1);
    const auto before = engine::Ref::liveObjectCount();
    bool freed = false;
    director->getRunningScene()->scheduleOnce(
        [&freed](float) { (new Watched(&freed))->autorelease(); }, 0.0f, "make");
    backend.runFrames(1);
    EXPECT_TRUE(freed);
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheApplication) {
    director->runWithScene(sceneWith("A"));
    EXPECT_FALSE(backend.isEndRequested());
    director->popScene();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_TRUE(backend.isEndRequested());
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
    int ticks = 0;
    director->runWithScene(sceneWith("A"));
    director->getRunningScene()->schedule([&](float) { ++ticks; }, 0.0f, "count");
    backend.runFrames(3);
    director->stopAnimation();
    backend.runFrames(3);
    director->startAnimation();
    backend.runFrames(1);
    // 3 ticks before the stop, none while stopped and 1 after the restart.
    EXPECT_EQ(ticks, 4);
}

TEST_F(DirectorTest, NullScenesAreRefused) {
    EXPECT_FALSE(director->runWithScene(nullptr));
    EXPECT_FALSE(director->pushScene(nullptr));
    EXPECT_FALSE(director->replaceScene(nullptr));
    // A refused call must leave the stack untouched as well as return false.
    EXPECT_EQ(director->getSceneStackDepth(), 0u);
}

}  // namespace
