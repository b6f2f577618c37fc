/*
 * Counts the reference-counted objects alive before and after a scene full of widgets has been
 * shown, and expects the same number both times. The first test drives the scene through the
 * fixture, touches its widgets, pops it and then empties the caches by hand. The second has its
 * own backend and leaves the clearing to that backend's destructor. In both, the autorelease pool
 * is drained before the first count, so that objects left waiting there can't distort the
 * comparison.
 */
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "support/WidgetFixture.h"

namespace {

using engine::Point;

class LeakTest : public sorvel::test::WidgetFixture {};

TEST_F(LeakTest, APoppedSceneOfWidgetsLeavesNothingBehind) {
    if (!sorvel::test::hasDejaVu()) {
        GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    writeImage("item.png", 40, 20);
    writeImage("page.png", 32, 32);
    writeText("time.fnt",
              "common lineHeight=16 base=12 scaleW=32 scaleH=32 pages=1\n"
              "page id=0 file=\"page.png\"\n"
              "char id=49 x=0 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0\n");
    engine::AutoreleasePool::current().drain();
    const std::size_t before = engine::Ref::liveObjectCount();
    {
        engine::Scene* screen = engine::Scene::create();
        screen->addChild(engine::Sprite::create("item.png"));
        screen->addChild(engine::Label::create("Score", sorvel::test::kDejaVu, 18));
        screen->addChild(engine::BitmapFontLabel::create("11", "time.fnt"));
        auto* toggle = engine::MenuItemToggle::createWithCallback(
            [](engine::Ref*) {}, {engine::MenuItemImage::create("item.png", "item.png"),
                                  engine::MenuItemImage::create("item.png", "")});
        toggle->setPosition(100, 100);
        screen->addChild(engine::Menu::createWithArray({toggle}));
        engine::Button* button = engine::Button::create("Play", sorvel::test::kDejaVu, 18);
        button->setBackgroundSpriteForState(engine::Scale9Sprite::create("item.png"),
                                            engine::ControlState::Normal);
        // The button's target is the scene that holds the button, so a target kept alive by the
        // button could form a cycle and would show up in the final count.
        button->addTargetWithActionForControlEvents(
            screen, [](engine::Ref*, engine::ControlEvent) {}, engine::ControlEvent::TouchUpInside);
        button->setPosition(200, 200);
        screen->addChild(button);
        director()->pushScene(screen);
        // A frame runs with the scene on stage before the taps, which switch the toggle at (100,
        // 100) and press the button at (200, 200).
        backend.runFrames(1);
        drag({Point(100, 100), Point(100, 100)});
        drag({Point(200, 200), Point(200, 200)});
        std::vector<engine::Quad> quads;
        director()->collectQuads(quads);  // rasterises the labels
        // The sprite, the TrueType label, two bitmap glyphs and the toggle's shown item make five
        // quads without the button.
        EXPECT_GT(quads.size(), 4u);
        director()->popScene();
        backend.runFrames(2);
    }
    // Caches hold references of their own, so what the scene loaded stays alive until they are
    // emptied. The pool is drained last to release whatever the purges left in it.
    engine::TrueTypeFont::purgeCache();
    engine::BitmapFont::purgeCache();
    engine::SpriteFrameCache::getInstance()->removeAll();
    engine::TextureCache::getInstance()->removeAll();
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

// What a run loads into the caches goes with the backend, so the next test starts from nothing.
TEST(HeadlessLeak, ABackendTakesWhatItsRunCachedWithIt) {
    if (!sorvel::test::hasDejaVu()) {
        GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    engine::AutoreleasePool::current().drain();
    const std::size_t before = engine::Ref::liveObjectCount();
    {
        // The backend is declared first and so destroyed last in this block, after the folder and
        // the image. The count after the block therefore sees what is left once its destructor has
        // run.
        engine::headless::HeadlessBackend backend;
        engine::headless::TemporaryFolder resources(false);
        engine::FileUtils::getInstance()->setResourceRoot(resources.path());
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(32, 32, std::vector<unsigned char>(32 * 32 * 4, 255)));
        ASSERT_TRUE(image.saveToFile(resources.file("page.png")));
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
            "common lineHeight=16 base=12 scaleW=32 scaleH=32 pages=1\n"
            "page id=0 file=\"page.png\"\n"
            "char id=49 x=0 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0\n",
            resources.file("time.fnt")));
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::Sprite::create("page.png"));
        scene->addChild(engine::Label::create("Score", sorvel::test::kDejaVu, 18));
        scene->addChild(engine::BitmapFontLabel::create("11", "time.fnt"));
        engine::Director::getInstance()->runWithScene(scene);
        backend.runFrames(2);
    }
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

}  // namespace
