/*
 * Opens small scene files written by the test and checks what the common base of the screens does
 * with them: fitting the background, binding named members, sliding in and out, and changing the
 * scene stack. SetUp registers PlainScreen and writes its files, and open puts such a screen on
 * the stack and runs one frame so that its slide in begins. From there the tests step time by
 * frames or seconds and read positions, stack depth, played sounds and log lines. A slide lasts
 * 0.3 seconds, or 18 frames, and much of the timing below is counted from that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/media/TextureCache.h"
#include "engine/scenefile/NodeLoaderLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "scenes/BaseLayer.h"
#include "scenes/ClassLoader.h"
#include "scenes/SceneFileUtils.h"
#include "storage/AudioManager.h"
#include "support/WidgetFixture.h"

namespace {

using engine::Point;
using Lines = std::vector<std::string>;

// A screen that is nothing but the base.
class PlainScreen : public BaseLayer {
  public:
    static PlainScreen* create() { return engine::createAutoreleased<PlainScreen>(); }
};

// Lets a scene file build a PlainScreen from its "class" entry, once SetUp has registered the
// loader under that name.
class PlainScreenLoader : public ClassLoader<PlainScreenLoader, PlainScreen, engine::LayerLoader> {
};

// The scales here differ on purpose from what loading should leave, so a step that did nothing
// would show. The sizes give the numbers used below: the bar rests at y 480 and hides 60 higher,
// at 540; the panel rests at x 160 and hides 320 to either side, at 480 or -160.
constexpr const char* kScreen = R"({"class": "PlainScreen", "children": [
    {"class": "Sprite", "member": "spriteBackground", "image": "bg.png", "scale": 0.5,
     "position": ["50%", "50%"]},
    {"class": "Node", "member": "nodeContent", "size": ["100%", "100%"], "children": [
      {"class": "Node", "member": "nodeTop", "size": [320, 60], "anchor": [0.5, 1],
       "position": ["50%", "100%"], "scale": 1.2,
       "children": [{"class": "Node", "name": "grandchild", "scale": 1.2}]},
      {"class": "Node", "member": "nodeCenter", "size": [320, 300], "anchor": [0.5, 0.5],
       "position": ["50%", "50%"], "scale": 1.2},
      {"class": "Node", "member": "nodeBottom", "size": [320, 40], "scale": 1.2}]}]})";

class BaseLayerTest : public sorvel::test::WidgetFixture {
  protected:
    // The scale factor of 2 makes two pixels one point, so image heights below are halved before
    // they are compared with the 480-point window.
    void SetUp() override {
        SceneFileUtils::sharedUtils();
        engine::NodeLoaderLibrary::getInstance()->registerNodeLoader("PlainScreen",
                                                                     PlainScreenLoader::loader());
        director()->setContentScaleFactor(2.0f);
        // The list of sound names ends with a null pointer. The files hold plain text, which is
        // enough because the tests look at which effects were played and not at their sound.
        for (const char* const* file = kSfxResources; *file != nullptr; ++file) {
            writeText(*file, "sound");
        }
        writeImage("bg.png", 64, 800);  // 400 points tall
        writeText("PlainScreen.json", kScreen);
    }

    // A screen of the file, its scene running (or pushed over the running one).
    PlainScreen* open(const char* name = "PlainScreen") {
        engine::Scene* opened = SceneFileUtils::sharedUtils()->openScene(name);
        if (opened == nullptr) {
            return nullptr;
        }
        // The first call replaces the fixture's own scene, so the first screen sits at depth 1; a
        // later call adds a level.
        if (director()->getRunningScene() == scene) {
            director()->replaceScene(opened);
        } else {
            director()->pushScene(opened);
        }
        // The scene change needs a frame to take effect. Without it the screen would not have
        // entered, and its slide and sound would not have started.
        backend.runFrames(1);
        // The screen is the second child of the scene that openScene returns. The cast gives null
        // when the file built another class, so callers check the result before using it.
        return dynamic_cast<PlainScreen*>(opened->getChildren().at(1));
    }

    // Puts the two coordinates that the slides move into one point: the panel's x and the bar's y.
    // At rest that is (160, 480); hidden on the right it is (480, 540).
    static Point topAndCentre(BaseLayer* screen) {
        return Point(screen->getNodeCenter()->getPositionX(), screen->getNodeTop()->getPositionY());
    }

    Lines effects() const { return backend.getAudio()->playedEffects(); }
};

TEST_F(BaseLayerTest, LoadingStretchesTheBackgroundAndScalesTheContent) {
    // Opened without being run, so these values come from loading alone and isFirstEnter is still
    // true further down.
    engine::Scene* opened = SceneFileUtils::sharedUtils()->openScene("PlainScreen");
    ASSERT_NE(opened, nullptr);
    auto* screen = dynamic_cast<PlainScreen*>(opened->getChildren().at(1));
    ASSERT_NE(screen, nullptr);
    // 400 points in a 480-point window: 1.2 both ways, whatever the file said.
    EXPECT_FLOAT_EQ(screen->getSpriteBackground()->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(screen->getSpriteBackground()->getScaleY(), 1.2f);
    // The file gives these three a scale of 1.2 and loading sets them to 1. The grandchild checked
    // next keeps its 1.2, so the change reaches direct children and goes no deeper.
    for (engine::Node* child : screen->getNodeContent()->getChildren()) {
        EXPECT_FLOAT_EQ(child->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(child->getScaleY(), 1.0f);
    }
    EXPECT_FLOAT_EQ(screen->getNodeTop()->getChildByName("grandchild")->getScale(), 1.2f);
    EXPECT_TRUE(screen->isFirstEnter());
    EXPECT_NE(screen->getNodeBottom(), nullptr);

    // A background as tall as the window keeps the scale it has.
    writeImage("bg.png", 64, 960);
    // The new picture has the same name as the old one, so the cache must be emptied or the
    // 800-pixel texture could be used again.
    engine::TextureCache::getInstance()->removeAll();
    opened = SceneFileUtils::sharedUtils()->openScene("PlainScreen");
    ASSERT_NE(opened, nullptr);
    screen = dynamic_cast<PlainScreen*>(opened->getChildren().at(1));
    // 960 pixels are 480 points, exactly the window's height, so nothing is fitted and the 0.5
    // from the file stays.
    EXPECT_FLOAT_EQ(screen->getSpriteBackground()->getScale(), 0.5f);
}

TEST_F(BaseLayerTest, OpenSceneLogsEachStepAndNullForAFileThatIsNotThere) {
    ASSERT_NE(SceneFileUtils::sharedUtils()->openScene("PlainScreen"), nullptr);
    EXPECT_EQ(log.texts().front(), "SceneFileUtils::openScene");
    for (const char* line : {"nodeLoaderLibrary is null : 0", "reader is null = 0",
                             "scene name = PlainScreen", "scene is null = 0"}) {
        EXPECT_EQ(log.count(line), 1) << line;
    }
    // The same shared object reports a file that is not there with a null result and a 1 in the
    // log line, where the first call logged 0.
    EXPECT_EQ(SceneFileUtils::sharedUtils()->openScene("Missing"), nullptr);
    EXPECT_EQ(log.count("scene is null = 1"), 1);
    EXPECT_EQ(SceneFileUtils::sharedUtils()->openNode("Missing"), nullptr);
    EXPECT_NE(SceneFileUtils::sharedUtils()->openNode("PlainScreen"), nullptr);
}

TEST_F(BaseLayerTest, TheRegistryNamesTheGameClassesInTableOrderOnce) {
    struct Row {
        const char* name;
        engine::NodeKind kind;
    };
    // The game's rows, in the order they are registered.
    const Row rows[] = {
        {"GameLayer", engine::NodeKind::Layer},
        {"MenuLayer", engine::NodeKind::Layer},
        {"PauseLayer", engine::NodeKind::Layer},
        {"ResultLayer", engine::NodeKind::Layer},
        {"SettingsLayer", engine::NodeKind::Layer},
        {"HighScoresLayer", engine::NodeKind::Layer},
        {"AchievementsLayer", engine::NodeKind::Layer},
        {"NameLayer", engine::NodeKind::Layer},
        {"LoadLayer", engine::NodeKind::Layer},
        {"SplashLayer", engine::NodeKind::Layer},
        {"PowerTraySprite", engine::NodeKind::Sprite},
        {"NextBallsSprite", engine::NodeKind::Sprite},
    };
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::getInstance();
    Lines game;
    for (const Row& row : rows) {
        game.push_back(row.name);
        engine::NodeLoader* loader = library->getNodeLoader(row.name);
        ASSERT_NE(loader, nullptr) << row.name;
        EXPECT_EQ(loader->getKind(), row.kind) << row.name;
    }
    // Everything beyond the engine's own kinds and this test's screen: the game's twelve, no more.
    const Lines engineKinds = engine::NodeLoaderLibrary::create()->getClassNames();
    // A freshly created library knows just the engine's kinds. Taking those and PlainScreen out of
    // the shared one leaves the names the game added, in the order the library returns them.
    Lines registered;
    for (const std::string& name : library->getClassNames()) {
        if (std::find(engineKinds.begin(), engineKinds.end(), name) == engineKinds.end() &&
            name != "PlainScreen") {
            registered.push_back(name);
        }
    }
    // Comparing whole lists checks order and duplicates too: a class registered in another place,
    // or a new one without a row above, fails here.
    EXPECT_EQ(registered, game);
    const std::size_t count = library->getClassNames().size();
    // Asking for the shared object again must not register the classes a second time.
    SceneFileUtils::sharedUtils();
    EXPECT_EQ(library->getClassNames().size(), count);
}

TEST_F(BaseLayerTest, AWrongKindOfMemberIsRefusedWithTheAssertionLine) {
    if (!sorvel::test::hasDejaVu()) {
        GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    // Binds a Label to a member that takes a sprite. The raw string is cut in two to put the
    // font's path into the JSON.
    writeText("Wrong.json", std::string(R"({"class": "PlainScreen", "children": [
        {"class": "Label", "member": "spriteBackground", "text": "x", "font": ")") +
                                sorvel::test::kDejaVu + R"("}]})");
    engine::Scene* opened = SceneFileUtils::sharedUtils()->openScene("Wrong");
    ASSERT_NE(opened, nullptr);
    auto* screen = dynamic_cast<PlainScreen*>(opened->getChildren().at(1));
    // The node of the wrong kind is turned down and the member stays null, while the screen itself
    // is still built.
    EXPECT_EQ(screen->getSpriteBackground(), nullptr);
    // Only the start of the line is counted, since a source path follows the bracket and differs
    // from one build folder to another.
    ASSERT_EQ(log.countPrefix("Assert failed: member \"spriteBackground\" is missing or of another "
                              "kind ("),
              1);
    for (const auto& line : log.lines()) {
        if (line.text.starts_with("Assert failed")) {
            EXPECT_EQ(line.level, engine::LogLevel::Error);
            EXPECT_NE(line.text.find("BaseLayer.cpp, function "), std::string::npos) << line.text;
        }
    }
}

TEST_F(BaseLayerTest, AMemberHoldsOneReferenceToItsNodeUntilReplacedOrTheScreenGoes) {
    PlainScreen* screen = PlainScreen::create();
    ASSERT_NE(screen, nullptr);
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    // The casts give the list one element type; the three pointers have different static types
    // otherwise.
    for (engine::Ref* object : {static_cast<engine::Ref*>(screen), static_cast<engine::Ref*>(first),
                                static_cast<engine::Ref*>(second)}) {
        object->retain();
    }
    // Draining must come after the retains. In the other order the new objects would lose their
    // last reference and be destroyed here.
    engine::AutoreleasePool::current().drain();  // the test's references are the only ones
    const unsigned base = first->getReferenceCount();
    for (const char* name : {"nodeContent", "nodeTop", "nodeBottom", "nodeCenter"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(screen->onAssignMember(screen, name, first));
        EXPECT_TRUE(screen->onAssignMember(screen, name, first)) << "the same node again";
    }
    // Four members were each given the same node twice, yet the count rises by 4 and not by 8:
    // assigning the node a member already holds adds no reference.
    EXPECT_EQ(first->getReferenceCount(), base + 4);
    // The replaced member lets go of the first node, which leaves the three other members holding
    // it.
    EXPECT_TRUE(screen->onAssignMember(screen, "nodeTop", second));
    EXPECT_EQ(first->getReferenceCount(), base + 3);
    EXPECT_EQ(screen->getNodeTop(), second);
    // A refusal, for an unknown name or for a target other than the screen itself, leaves the
    // members as they were.
    EXPECT_FALSE(screen->onAssignMember(screen, "nodeOther", first));
    EXPECT_FALSE(screen->onAssignMember(first, "nodeTop", first)) << "for another target";
    EXPECT_EQ(screen->getNodeTop(), second);
    // This was the last reference to the screen, so it is destroyed and gives back what its
    // members held; both counts return to the test's own reference.
    screen->release();
    EXPECT_EQ(first->getReferenceCount(), base);
    EXPECT_EQ(second->getReferenceCount(), base);
    first->release();
    second->release();
}

TEST_F(BaseLayerTest, ScreensSlideInFromTheRightForwardAndFromTheLeftAfterAPop) {
    PlainScreen* first = open();
    ASSERT_NE(first, nullptr);
    // Entered: the top bar starts above the window, the panel right of it.
    EXPECT_EQ(effects(), Lines{"slide_in.mp3"});
    EXPECT_FALSE(first->isFirstEnter());
    backend.advance(0.3);
    EXPECT_NEAR(first->getNodeTop()->getPositionY(), 480, 1e-3);
    EXPECT_NEAR(first->getNodeCenter()->getPositionX(), 160, 1e-3);

    PlainScreen* second = nullptr;
    // The factory runs inside goForward, so the new scene exists while the old screen is still
    // sliding out; it is pushed only when that slide ends.
    ASSERT_TRUE(first->goForward([&second] {
        engine::Scene* made = SceneFileUtils::sharedUtils()->openScene("PlainScreen");
        second = dynamic_cast<PlainScreen*>(made->getChildren().at(1));
        return made;
    }));
    EXPECT_EQ(effects().back(), "button_press.mp3");
    // One frame short of the 18 that the slide takes: the stack must not change before the old
    // screen is out of view.
    backend.runFrames(17);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    EXPECT_LT(first->getNodeCenter()->getPositionX(), 0) << "leaving to the left";
    backend.runFrames(1);  // 0.3 s: pushed
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(topAndCentre(second), Point(480, 540)) << "above, and right of the window";
    EXPECT_EQ(effects().back(), "slide_in.mp3");
    backend.advance(0.3);
    EXPECT_NEAR(second->getNodeCenter()->getPositionX(), 160, 1e-3);
    EXPECT_NEAR(second->getNodeTop()->getPositionY(), 480, 1e-3);

    ASSERT_TRUE(second->goBack());
    backend.advance(0.3);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    EXPECT_EQ(director()->getRunningScene(), first->getParent());
    EXPECT_EQ(topAndCentre(first), Point(-160, 540)) << "the one below comes from the left";
    // Each accepted step plays a press, and each screen that enters plays a slide, including the
    // first one when it comes back after the pop.
    EXPECT_EQ(effects(), (Lines{"slide_in.mp3", "button_press.mp3", "slide_in.mp3",
                                "button_press.mp3", "slide_in.mp3"}));
    backend.advance(0.3);
    EXPECT_NEAR(first->getNodeCenter()->getPositionX(), 160, 1e-3);
}

// The bar eases out (fast, then slow); the panel overshoots on the way in and pulls back before
// it leaves.
TEST_F(BaseLayerTest, TheSlidesEaseOutTheBarAndBackEaseThePanel) {
    PlainScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    float lowestX = 1e9f;
    // Two frames more than a slide needs, so the checks after the loop see the resting place.
    for (int frame = 1; frame <= 20; ++frame) {
        backend.runFrames(1);
        lowestX = std::min(lowestX, screen->getNodeCenter()->getPositionX());
        if (frame == 5) {
            // A quarter of the time: over half the way down (a plain move: a quarter).
            EXPECT_LT(screen->getNodeTop()->getPositionY(), 516.0f);
            EXPECT_GT(screen->getNodeTop()->getPositionY(), 480.0f);
        }
    }
    // The panel travels from 480 to 160. A minimum below 150 means it went more than 10 points too
    // far before settling.
    EXPECT_LT(lowestX, 150.0f) << "the panel comes in past the middle";
    EXPECT_NEAR(screen->getNodeCenter()->getPositionX(), 160, 1e-3);

    screen->doExitAnim(true, nullptr);
    float highestX = -1e9f;
    for (int frame = 1; frame <= 20; ++frame) {
        backend.runFrames(1);
        highestX = std::max(highestX, screen->getNodeCenter()->getPositionX());
        if (frame == 5) {
            // An even move would have the bar near 497 after 5 of 18 frames (480 + 60 x 5 / 18),
            // so passing 504 shows the fast start.
            EXPECT_GT(screen->getNodeTop()->getPositionY(), 504.0f);
        }
    }
    EXPECT_GT(highestX, 165.0f) << "the panel pulls back right before leaving to the left";
    EXPECT_NEAR(screen->getNodeCenter()->getPositionX(), 160 - 320, 1e-3);
    EXPECT_NEAR(screen->getNodeTop()->getPositionY(), 480 + 60, 1e-3);
}

TEST_F(BaseLayerTest, TheCallbackRunsWhenTheSlideEndsAndANullOneStillWaits) {
    PlainScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    // Lets the slide in that open began run out. An action left on the screen would spoil the
    // counts below.
    backend.advance(0.5);
    engine::ActionManager* actions = director()->getActionManager();
    ASSERT_EQ(actions->getNumberOfRunningActionsInTarget(screen), 0u);
    // Started by hand, with no scene change around it. The count is for the screen node itself,
    // and even without a callback one action runs there for the length of the slide.
    screen->doEnterAnim(true, nullptr);
    EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(screen), 1u) << "the bare delay";
    EXPECT_EQ(topAndCentre(screen), Point(480, 540));
    backend.advance(0.3);
    EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(screen), 0u);

    int calls = 0;
    // Here false sends the panel out to the right, the way a screen leaves when it is popped; true
    // sends it left.
    screen->doExitAnim(false, engine::CallFunc::create([&calls] { ++calls; }));
    backend.runFrames(17);
    EXPECT_EQ(calls, 0);
    backend.runFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(screen->getNodeCenter()->getPositionX(), 160 + 320, 1e-3) << "left to the right";
    EXPECT_NEAR(screen->getNodeTop()->getPositionY(), 480 + 60, 1e-3);
}

TEST_F(BaseLayerTest, WhileAScreenSlidesOutFurtherNavigationIsIgnored) {
    PlainScreen* menu = open();
    ASSERT_NE(menu, nullptr);
    int built = 0;
    // Counts the scenes made, to show that an ignored press does not even build its target.
    auto make = [&built] {
        ++built;
        return SceneFileUtils::sharedUtils()->openScene("PlainScreen");
    };
    // A double tap on Play pushes one screen.
    EXPECT_TRUE(menu->goForward(make));
    // Well inside the 18 frames of the slide, so the screen is still leaving when the next presses
    // come.
    backend.runFrames(5);
    EXPECT_FALSE(menu->goForward(make));
    EXPECT_FALSE(menu->goBack());
    backend.advance(0.5);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    auto* over = dynamic_cast<PlainScreen*>(director()->getRunningScene()->getChildren().at(1));
    ASSERT_NE(over, nullptr);

    // A double tap on Back pops that one only: the menu stays and the application goes on.
    EXPECT_TRUE(over->goBack());
    EXPECT_FALSE(over->goBack());
    EXPECT_FALSE(over->goBackToMenu());
    backend.advance(0.5);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    EXPECT_FALSE(backend.isEndRequested());
    const Lines played = effects();
    // One sound for the accepted goForward and one for the accepted goBack. The four ignored
    // presses stay silent.
    EXPECT_EQ(std::count(played.begin(), played.end(), "button_press.mp3"), 2);

    // Back on it, the menu takes presses again.
    EXPECT_FALSE(menu->isLeaving());
    EXPECT_TRUE(menu->goForward(make));
}

TEST_F(BaseLayerTest, ReplaceAndBackToTheMenuChangeTheStackAsNamed) {
    PlainScreen* menu = open();
    ASSERT_NE(menu, nullptr);
    auto make = [] { return SceneFileUtils::sharedUtils()->openScene("PlainScreen"); };
    auto top = [this] {
        return dynamic_cast<PlainScreen*>(director()->getRunningScene()->getChildren().at(1));
    };
    ASSERT_TRUE(menu->goForward(make));
    // 0.3 seconds for the old screen to leave and 0.1 of the new one's slide in. The next
    // goForward is accepted at that point, so sliding in does not block navigation as sliding out
    // does.
    backend.advance(0.4);
    ASSERT_TRUE(top()->goForward(make));
    backend.advance(0.4);
    ASSERT_EQ(director()->getSceneStackDepth(), 3u);
    PlainScreen* pause = top();
    // Replacing swaps the top of the stack: the depth stays 3, where goForward would make it 4.
    ASSERT_TRUE(pause->replaceWith(make));
    backend.advance(0.4);
    EXPECT_EQ(director()->getSceneStackDepth(), 3u);
    // The old pointer is compared and not followed, since the replaced screen may already be
    // destroyed.
    EXPECT_NE(top(), pause);
    ASSERT_TRUE(top()->goBackToMenu());
    // Goes from depth 3 to 1 in a single step. The time covers the slide out and the menu's slide
    // in, so the menu is at rest for the position check at the end.
    backend.advance(0.7);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    EXPECT_EQ(top(), menu);

    // A target that cannot be built leaves the screen in place and taking presses.
    EXPECT_FALSE(menu->goForward([] { return SceneFileUtils::sharedUtils()->openScene("Nope"); }));
    // A factory that returns null must not mark the screen as leaving or start its slide;
    // otherwise the player would be stuck on a screen that takes no presses.
    EXPECT_FALSE(menu->isLeaving());
    EXPECT_NEAR(menu->getNodeCenter()->getPositionX(), 160, 1e-3);
}

TEST_F(BaseLayerTest, MissingBaseMembersOrImageAreLoggedAndTheScreenStillWorks) {
    writeText("Bare.json", R"({"class": "PlainScreen", "children": [
        {"class": "Sprite", "member": "spriteBackground", "image": "gone.png"}]})");
    PlainScreen* menu = open();
    ASSERT_NE(menu, nullptr);
    // Drops the lines of the first screen, so the counts below belong to the bare one.
    log.clear();
    ASSERT_TRUE(menu->goForward([] { return SceneFileUtils::sharedUtils()->openScene("Bare"); }));
    backend.advance(0.6);
    ASSERT_EQ(director()->getSceneStackDepth(), 2u);
    EXPECT_EQ(log.countPrefix("SceneFileReader: Bare.json: /children/0 (spriteBackground): image "
                              "\"gone.png\" not found"),
              1);
    EXPECT_EQ(log.count("BaseLayer: no \"nodeContent\" in the scene file; the content scale goes "
                        "without it"),
              1);
    EXPECT_EQ(
        log.count("BaseLayer: no \"nodeTop\" in the scene file; the slide in goes without it"), 1);
    EXPECT_EQ(
        log.count("BaseLayer: no \"nodeCenter\" in the scene file; the slide in goes without it"),
        1);
    auto* bare = dynamic_cast<PlainScreen*>(director()->getRunningScene()->getChildren().at(1));
    ASSERT_NE(bare, nullptr);
    // The missing picture costs the sprite its image, not its place: the node is still made and
    // bound.
    EXPECT_NE(bare->getSpriteBackground(), nullptr);
    // Leaving must work with neither a bar nor a panel to move, and still pop the screen in the
    // usual time.
    ASSERT_TRUE(bare->goBack());
    backend.advance(0.4);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

}  // namespace
