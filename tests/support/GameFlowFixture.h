#pragma once

// Flow tests: the whole game, booted by GameApp on the headless backend.
//
//   class MenuFlowTest : public sorvel::test::GameFlowFixture {};
//
//   TEST_F(MenuFlowTest, PlayOpensTheGameScreen) {
//       launch();                                  // GameApp's start-up: the splash runs
//       advance(1.0);                              // the menu replaces it
//       ASSERT_TRUE(tap("itemPlay"));              // a node of the running screen, by name
//       advance(0.3);                              // the exit slide, then the push
//       EXPECT_NE(screenAs<GameLayer>(), nullptr);
//       pressBack();
//       runFrames(1);
//   }
//
// Each case starts from a fresh installation: an empty temporary writable folder (so an empty
// store), no service or achievement singleton, the recording test plugins registered, the
// random generator seeded with kSeed after the start-up, and the log captured. Resources are
// the build's generated tree (SORVEL_RESOURCE_DIR), scene files included.
//
// Names are node names; the scene-file reader names every member node after its member, so
// find("labelScore") finds the node bound to that member. Taps land at the world position of the
// centre of the node's content (what a finger would hit), delivered in the next frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameApp.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "headless/HeadlessBackend.h"
#include "support/LogCapture.h"
#include "support/plugins/TestPlugins.h"

namespace sorvel::test {

class GameFlowFixture : public ::testing::Test {
  protected:
    static constexpr long kSeed = 20240229;

    GameFlowFixture() : GameFlowFixture(generatedResources()) {}
    explicit GameFlowFixture(const std::string& generatedResources);
    ~GameFlowFixture() override;

    // A window of another size in pixels (640 x 960 otherwise), on a new backend with the game
    // not launched: call it before launch, or between two launches of one case.
    void useFrameSize(const engine::Size& frameSize);
    // Runs GameApp's start-up and reseeds the generator; the splash is then the running scene.
    bool launch();

    void advance(double seconds) { backend->advance(seconds); }
    void runFrames(int frames) { backend->runFrames(frames); }

    engine::Director* director() const { return engine::Director::getInstance(); }
    engine::Scene* runningScene() const { return director()->getRunningScene(); }
    // The running screen: child 1 of the running scene (child 0 is the camera); null if none.
    engine::Node* screen() const;
    template <class T>
    T* screenAs() const {
        return dynamic_cast<T*>(screen());
    }

    // The first node of that name under `from` (the running scene by default), depth first.
    engine::Node* find(const std::string& name, engine::Node* from = nullptr) const;
    template <class T>
    T* findAs(const std::string& name, engine::Node* from = nullptr) const {
        return dynamic_cast<T*>(find(name, from));
    }
    // Where a finger would touch the node: its content's centre in world space.
    static engine::Point centreOf(engine::Node* node);
    // False (and nothing tapped) when there is no such node.
    bool tap(const std::string& name);
    bool tap(engine::Node* node);
    void tapAt(const engine::Point& location) { backend->tap(location); }
    // The platform's back button, pressed and released.
    void pressBack();
    // The question a destructive press opened over the running screen, answered by a tap on
    // its destructive verb (true) or its safe answer; false when no question is open.
    bool answer(bool confirm);
    // Taps the node, lets its question come up and confirms it; false when either is missing.
    bool tapAndConfirm(const std::string& name);

    engine::headless::HeadlessBackend& headless() { return *backend; }
    engine::headless::RecordingAudioDevice* audio() const { return backend->getAudio(); }

    LogCapture log;
    std::unique_ptr<engine::headless::HeadlessBackend> backend;
    std::unique_ptr<TestPlugins> plugins;
    std::unique_ptr<GameApp> app;

  private:
    // The suite's own build settings, read where they are defined.
    static std::string generatedResources() {
#ifdef SORVEL_RESOURCE_DIR
        return SORVEL_RESOURCE_DIR;
#else
        return "";
#endif
    }

    void useResources(const std::string& generated);
};

}  // namespace sorvel::test
