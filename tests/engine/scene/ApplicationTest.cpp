/*
 * Drives an application object through the headless backend and checks that URLs reach the
 * platform and that lifecycle calls stop and restart the frame loop. The backend stands in for the
 * platform: it records opened URLs, returns a preset answer and forwards launch, background and
 * foreground to the app, which passes the last two on to the director.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "headless/HeadlessBackend.h"
#include "support/LogCapture.h"

namespace {

// Records the order of the lifecycle calls. Stopping and starting the animation is done here in
// the overrides, so the frame counts below depend on them.
class TestApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override {
        calls.push_back("launched");
        return true;
    }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        engine::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        engine::Director::getInstance()->startAnimation();
    }
    std::vector<std::string> calls;
};

TEST(Application, OpensAddressesThroughThePlatformAndReportsItsAnswer) {
    engine::headless::HeadlessBackend backend;
    TestApp app;
    EXPECT_EQ(engine::Application::getInstance(), &app);
    EXPECT_TRUE(app.openURL("market://details?id=x"));
    backend.setOpenUrlResult(false);
    EXPECT_FALSE(app.openURL("fb://page/1"));
    EXPECT_EQ(backend.getOpenedUrls(),
              (std::vector<std::string>{"market://details?id=x", "fb://page/1"}));
    sorvel::test::LogCapture log;
    EXPECT_FALSE(app.openURL(""));
    // Still 2: the empty address was turned away before it reached the platform.
    EXPECT_EQ(backend.getOpenedUrls().size(), 2u);
    EXPECT_EQ(log.countPrefix("Application::openURL"), 1);
}

TEST(Application, WithoutAPlatformNothingOpens) {
    // No backend is constructed, so there is no platform to ask.
    TestApp app;
    sorvel::test::LogCapture log;
    EXPECT_FALSE(app.openURL("https://example.org"));
    EXPECT_EQ(log.countPrefix("Application::openURL: no platform"), 1);
}

TEST(Application, LifecycleDrivesTheFrameLoop) {
    engine::headless::HeadlessBackend backend;
    TestApp app;
    EXPECT_TRUE(backend.launch(app));
    backend.enterBackground();
    backend.advance(1.0);
    // A full second passes, yet no frame runs while in the background.
    EXPECT_EQ(backend.getDirector()->getTotalFrames(), 0u);
    backend.enterForeground();
    backend.advance(0.5);
    // Half a second at 60 frames a second; the second spent in the background is not made up.
    EXPECT_EQ(backend.getDirector()->getTotalFrames(), 30u);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launched", "background", "foreground"}));
}

}  // namespace
