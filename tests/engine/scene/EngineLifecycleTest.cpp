#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/EngineLifecycle.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "headless/HeadlessBackend.h"

namespace {

using engine::Director;
using engine::KeyValueStore;

// A screen that keeps a setting as it leaves, as the game screen keeps the player's game.
class LeavingScreen : public engine::Layer {
  public:
    static LeavingScreen* create() {
        return engine::createAutoreleased<LeavingScreen>(
            [](LeavingScreen& screen) { return screen.init(); });
    }
    void onExit() override {
        Layer::onExit();
        KeyValueStore::getInstance()->setIntegerForKey("left", ++exits);
    }
    static inline int exits = 0;
};

void runLeavingScreen(engine::headless::HeadlessBackend& backend) {
    LeavingScreen::exits = 0;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(LeavingScreen::create());
    Director::getInstance()->runWithScene(scene);
    backend.runFrames(1);
}

// The settings are written after the scenes have left, so what a screen keeps on its way out
// reaches the file; a plain reset writes nothing.
TEST(EngineLifecycle, ShutdownWritesWhatTheScreensKeepOnTheirWayOut) {
    engine::headless::HeadlessBackend backend;
    runLeavingScreen(backend);
    EXPECT_TRUE(engine::shutdownEngine());
    EXPECT_EQ(LeavingScreen::exits, 1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    KeyValueStore::resetInstance();
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("left"), 1);

    runLeavingScreen(backend);
    engine::resetEngine();
    EXPECT_EQ(LeavingScreen::exits, 1);
    KeyValueStore::resetInstance();
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("left"), 1)
        << "a reset is no save: the second exit stays unwritten";
}

// A start forgets the previous run (scenes, sound device) and takes the platform's name and
// player folder; an empty folder leaves the one set before.
TEST(EngineLifecycle, StartForgetsThePreviousRunAndTakesThePlatformsSetup) {
    engine::headless::HeadlessBackend backend;
    EXPECT_EQ(engine::getApplicationName(), engine::headless::HeadlessBackend::kApplicationName);
    runLeavingScreen(backend);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = backend.getFolder().file("player");

    engine::startEngine(engine::EngineSetup{"Another", folder});
    EXPECT_EQ(LeavingScreen::exits, 1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getDevice(), nullptr);
    EXPECT_EQ(engine::getApplicationName(), "Another");
    EXPECT_EQ(files->getWritablePathSetting(), folder);
    EXPECT_TRUE(files->isWritablePathPlayerOnly());

    engine::startEngine(engine::EngineSetup{"Third", ""});
    EXPECT_EQ(files->getWritablePathSetting(), folder);
}

}  // namespace
