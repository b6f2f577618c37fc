/*
 * Launches the game on a headless platform and checks what start-up leaves behind, from the order
 * of the log lines to the splash and its handover to the menu. The fixture supplies the launch,
 * the simulated clock, the recorded log and the recorded audio calls. Frame size, view and log
 * sink are put in place before launch() wherever a test depends on them, because start-up reads or
 * replaces them. After that, time moves only through runFrames() and advance(), so the splash's
 * one second can be tested to a fraction without waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/View.h"
#include "engine/ui/Sprite.h"
#include "scenes/MenuLayer.h"
#include "scenes/SplashLayer.h"
#include "support/GameFlowFixture.h"

namespace {

using engine::Size;
using Lines = std::vector<std::string>;

class StartupFlowTest : public sorvel::test::GameFlowFixture {
  protected:
    // The game's own lines, without the engine's and the services' on the way.
    Lines gameLines(const Lines& wanted) const {
        // Walks the log in its own order and keeps repeats, so comparing the result with the
        // wanted list catches a missing line, a repeated one and a swapped pair alike. The wanted
        // lines must differ from each other, or one log line would be added twice.
        Lines seen;
        for (const std::string& text : log.texts()) {
            for (const std::string& w : wanted) {
                if (text == w) {
                    seen.push_back(text);
                }
            }
        }
        return seen;
    }
};

TEST_F(StartupFlowTest, StartsUpInOrderAndRunsTheSplash) {
    ASSERT_TRUE(launch());
    const Lines steps = {
        "Checking package.",  "Start initializing...",     "resource-iphonehd",
        "create first scene", "SceneFileUtils::openScene", "nodeLoaderLibrary is null : 0",
        "reader is null = 0", "scene name = SplashLayer",  "scene is null = 0"};
    EXPECT_EQ(gameLines(steps), steps);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    EXPECT_EQ(files->getSearchPaths(),
              (Lines{"interfaces", "sounds", "fonts", "texture-packer", "resources-ipad"}));
    EXPECT_EQ(director()->getContentScaleFactor(), 2.0f);
    // 0.016666668f is 1/60 rounded to float; without the cast a wider value would not compare
    // equal to it.
    EXPECT_EQ(static_cast<float>(director()->getAnimationInterval()), 0.016666668f);
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_EQ(director()->getView()->getResolutionPolicy(), engine::ResolutionPolicy::FixedWidth);
    const engine::GLContextAttrs& attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(
        std::vector({attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth, attrs.stencil}),
        std::vector({8, 8, 8, 8, 24, 8}));
    EXPECT_NE(screenAs<SplashLayer>(), nullptr);
    EXPECT_EQ(audio()->playedEffects(), Lines{"slide_in.mp3"});
    EXPECT_TRUE(
        engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("ball-hd.plist"));
}

// What each start-up line finds already done: the steps between two lines happen between them.
TEST_F(StartupFlowTest, EachStartUpStepHappensBetweenItsLines) {
    // A snapshot of the start-up state, taken at the moment one of the lines is logged.
    struct Seen {
        std::string line;
        Lines searchPaths;
        float winWidth = 0;
        float contentScale = 0;
        bool sheetLoaded = false;
        bool sceneRuns = false;
    };
    const Lines steps = {"Checking package.", "Start initializing...", "resource-iphonehd",
                         "create first scene"};
    std::vector<Seen> seen;
    // Declared ahead of the call because the lambda captures it by reference; it is filled only
    // when setLogSink returns the sink that was in place.
    engine::LogSink previous;
    previous = engine::setLogSink([&](engine::LogLevel level, const std::string& tag,
                                      const std::string& text) {
        if (std::find(steps.begin(), steps.end(), text) != steps.end()) {
            seen.push_back({text, engine::FileUtils::getInstance()->getSearchPaths(),
                            director()->getWinSize().width, director()->getContentScaleFactor(),
                            engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(
                                "ball-hd.plist"),
                            director()->getRunningScene() != nullptr});
        }
        // Hands every line on, so the earlier sink still receives the whole log.
        previous(level, tag, text);
    });
    // A width of 640 that start-up itself does not choose: a snapshot showing 640 was taken before
    // the design size was set, one showing 320 after.
    director()->getView()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::ShowAll);
    const bool launched = launch();
    // Restored before any ASSERT can leave the test, since the lambda refers to locals that end
    // with it.
    engine::setLogSink(previous);
    ASSERT_TRUE(launched);
    // Guards the fixed indexes below: seen[0] to seen[3] follow the four steps.
    ASSERT_EQ(seen.size(), steps.size());

    const Lines art = {"interfaces", "sounds", "fonts", "texture-packer"};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(seen[i].line);
        EXPECT_NE(seen[i].searchPaths, art) << "the paths are set after this line";
        EXPECT_EQ(seen[i].winWidth, 640.0f) << "and so is the design size";
    }
    const Seen& art1 = seen[2];
    EXPECT_EQ(art1.searchPaths, art) << "\"resources-ipad\" comes after the line";
    EXPECT_EQ(art1.winWidth, 320.0f);
    EXPECT_NE(art1.contentScale, 2.0f);
    EXPECT_FALSE(art1.sheetLoaded);
    // At "create first scene" all the set-up is done, but the director has no running scene yet.
    const Seen& last = seen[3];
    EXPECT_EQ(last.searchPaths.back(), "resources-ipad");
    EXPECT_EQ(last.contentScale, 2.0f);
    EXPECT_TRUE(last.sheetLoaded);
    EXPECT_FALSE(last.sceneRuns);
    // The audio singleton preloads once per process, after the sound path is set.
    for (const engine::headless::AudioCall& call :
         audio()->callsOf(engine::headless::AudioCall::Kind::PreloadEffect)) {
        EXPECT_FALSE(call.path.empty()) << call.file << " is found through the sound path";
    }
}

TEST_F(StartupFlowTest, TheSplashHandsOverToTheMenuAfterOneSecond) {
    ASSERT_TRUE(launch());
    runFrames(1);  // the splash has entered and its second starts
    // 0.95 and 0.05 add up to the full second, so the handover is pinned between the two checks.
    advance(0.95);
    EXPECT_NE(screenAs<SplashLayer>(), nullptr);
    EXPECT_EQ(log.count("SplashLayer::goMenuScreen"), 0);
    advance(0.05);
    EXPECT_EQ(log.count("SplashLayer::goMenuScreen"), 1);
    EXPECT_NE(screenAs<MenuLayer>(), nullptr);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u) << "the menu replaced the splash";
    // Two more seconds would let a repeating timer fire again; the count must stay at 1.
    advance(2.0);
    EXPECT_EQ(log.count("SplashLayer::goMenuScreen"), 1);
}

TEST_F(StartupFlowTest, TheWindowIs320PointsWideAndTheSplashFitsEveryHeight) {
    struct Case {
        Size frame;
        float height;
    };
    // The width is fixed at 320 points, so the height follows the frame: 540 / 320 = 1.6875 pixels
    // a point, and 960 / 1.6875 = 568.9, which is rounded up to 569.
    for (const Case& c : {Case{Size(320, 480), 480}, Case{Size(540, 960), 569}}) {
        SCOPED_TRACE(c.height);
        useFrameSize(c.frame);
        ASSERT_TRUE(launch());
        EXPECT_EQ(director()->getWinSize(), Size(320, c.height));
        auto* splash = screenAs<SplashLayer>();
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->getContentSize(), Size(320, c.height));
        // The background covers the window; the content's pictures and text lie inside it.
        const engine::Rect window(0, 0, 320, c.height);
        engine::Sprite* background = splash->getSpriteBackground();
        ASSERT_NE(background, nullptr);
        const engine::Rect cover = background->getBoundingBox();
        EXPECT_LE(cover.getMinX(), 0.0f);
        EXPECT_GE(cover.getMaxX(), 320.0f);
        EXPECT_LE(cover.getMinY(), 0.0f);
        EXPECT_GE(cover.getMaxY(), c.height);
        ASSERT_NE(splash->getNodeContent(), nullptr);
        // Without a child the loop below would pass having checked nothing.
        ASSERT_GE(splash->getNodeContent()->getChildrenCount(), 1u);
        for (engine::Node* child : splash->getNodeContent()->getChildren()) {
            const engine::Rect box = child->getBoundingBox();
            EXPECT_GT(box.size.width, 0.0f) << child->getName();
            // Two opposite corners inside the window put the whole upright box inside it.
            EXPECT_TRUE(window.containsPoint(box.origin) &&
                        window.containsPoint(engine::Point(box.getMaxX(), box.getMaxY())))
                << child->getName();
            // Full scale shows that the content fits without being shrunk.
            EXPECT_FLOAT_EQ(child->getScale(), 1.0f) << child->getName();
        }
    }
}

TEST_F(StartupFlowTest, WithoutAViewItMakesOneNamedMyGame) {
    // Takes away the view so that launch() has to create one itself.
    director()->setView(nullptr);
    ASSERT_TRUE(launch());
    ASSERT_NE(director()->getView(), nullptr);
    EXPECT_EQ(director()->getView()->getTitle(), "My Game");
    EXPECT_EQ(director()->getWinSize().width, 320.0f);
    EXPECT_NE(screenAs<SplashLayer>(), nullptr);
}

TEST_F(StartupFlowTest, BackgroundStopsTheFrameLoopAndPausesTheMusicForegroundRestartsBoth) {
    ASSERT_TRUE(launch());
    // A track of its own, whatever sounds the resource tree has.
    engine::headless::TemporaryFolder sounds(false);
    const std::string track = sounds.file("menu.mp3");
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile("sound", track));
    engine::AudioEngine::getInstance()->playBackgroundMusic(track, true);
    headless().enterBackground();
    EXPECT_FALSE(director()->isAnimating());
    const auto frames = director()->getTotalFrames();
    // Longer than the splash's one second, so a loop still running would have reached the menu.
    advance(2.0);
    EXPECT_EQ(director()->getTotalFrames(), frames);
    EXPECT_NE(screenAs<SplashLayer>(), nullptr) << "nothing moves while in the background";
    headless().enterForeground();
    EXPECT_TRUE(director()->isAnimating());
    const Lines calls = audio()->describe();
    // Keeps calls.end() - 2 within the list; earlier calls, such as the track's start, are left
    // out of the comparison.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(Lines(calls.end() - 2, calls.end()), (Lines{"PauseMusic", "ResumeMusic"}));
    // The splash still needs its full second, as the time in the background did not count; the
    // extra 0.1 leaves room for the frame in which it enters.
    advance(1.1);
    EXPECT_NE(screenAs<MenuLayer>(), nullptr);
}

}  // namespace
