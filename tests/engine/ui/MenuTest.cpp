/*
 * Checks how menus hand touches to their items and how image items and toggles react. Items sit at
 * (100, 100), in some tests on top of each other, and the outcome is read from callback counts,
 * from the image an item shows or from a listener placed beneath the menus. Callbacks write to
 * locals of the test through pointers or references, so a menu must receive no touch once those
 * locals are gone.
 */
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/Sprite.h"
#include "support/WidgetFixture.h"

namespace {

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::MenuItemToggle;
using engine::Point;
using engine::Ref;

class MenuTest : public sorvel::test::WidgetFixture {
  protected:
    MenuTest() {
        writeImage("on.png", 40, 20);
        writeImage("on_pressed.png", 40, 20);
        writeImage("off.png", 40, 20);
        writeImage("off_pressed.png", 40, 20);
        writeImage("off_disabled.png", 40, 20);
    }

    // A menu on its own layer with one 40 x 20 item centred at (100, 100) that counts
    // activations.
    MenuItemImage* addItem(engine::Node* parent, int* activations) {
        auto* item = MenuItemImage::create("on.png", "on_pressed.png",
                                           [activations](Ref*) { ++*activations; });
        item->setPosition(100, 100);
        parent->addChild(Menu::createWithArray({item}));
        return item;
    }
};

// Which touches fire an item and which do not, for menus and buttons alike: TouchWidgetTest.
TEST_F(MenuTest, OfOverlappingItemsTheOneOnTopTakesTheTouch) {
    // With equal z the later child is on top; a higher `topZ` wins over that order, so `top` is
    // then added first. A disabled item lets the touch through to the one below.
    struct Case {
        const char* what;
        int topZ;
        bool topEnabled;
        std::vector<std::string> fired;
    };
    const Case cases[] = {
        {"added last", 0, true, {"top"}},
        {"raised, though added first", 1, true, {"top"}},
        {"on top but disabled", 0, false, {"bottom"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> fired;
        auto item = [&fired](const std::string& name) {
            // `name` is copied because the parameter refers to a temporary that is gone by the
            // time of the touch.
            auto* made = MenuItemImage::create("on.png", "on_pressed.png",
                                               [&fired, name](Ref*) { fired.push_back(name); });
            made->setPosition(100, 100);
            return made;
        };
        Menu* menu = Menu::create();
        MenuItem* top = item("top");
        if (c.topZ > 0) {
            menu->addChild(top, c.topZ);
            menu->addChild(item("bottom"));
        } else {
            menu->addChild(item("bottom"));
            menu->addChild(top);
        }
        top->setEnabled(c.topEnabled);
        scene->addChild(menu);
        drag({Point(105, 100), Point(105, 100)});
        EXPECT_EQ(fired, c.fired) << c.what;
        // The callbacks refer to this round's `fired`, so the menu leaves the scene before the
        // list goes, and it can't take the next round's touch.
        menu->removeFromParent();
    }
}

TEST_F(MenuTest, APressedItemShowsSelectedOnlyWhileTheFingerIsOnIt) {
    int activations = 0;
    MenuItemImage* item = addItem(scene, &activations);
    EXPECT_EQ(item->getShownImage(), item->getNormalImage());
    backend.touchBegan(Point(100, 100));
    backend.runFrames(1);
    EXPECT_EQ(item->getShownImage(), item->getSelectedImage());
    // The item spans x from 80 to 120, so 200 is off it; the normal image returns while the finger
    // is still down, and the release out there doesn't fire.
    backend.touchMoved(Point(200, 100));
    backend.runFrames(1);
    EXPECT_EQ(item->getShownImage(), item->getNormalImage());
    backend.touchEnded(Point(200, 100));
    backend.runFrames(1);

    item->setEnabled(false);
    EXPECT_EQ(item->getShownImage(), item->getNormalImage());  // no disabled image
    item->setDisabledImage(engine::Sprite::create("off_disabled.png"));
    EXPECT_EQ(item->getShownImage(), item->getDisabledImage());
    EXPECT_EQ(activations, 0);
}

TEST_F(MenuTest, TheTopmostMenuClaimsTheTouch) {
    int heardBelow = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++heardBelow;
        return true;
    };
    // Attached to the scene itself, the listener ranks below the menus, which are the scene's
    // children. It hears nothing when a menu claims the touch, but does at (10, 10), where there
    // is no item.
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, scene);
    int bottom = 0;
    int top = 0;
    addItem(scene, &bottom);
    addItem(scene, &top);
    drag({Point(100, 100), Point(100, 100)});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 0);
    EXPECT_EQ(heardBelow, 0);
    drag({Point(10, 10), Point(10, 10)});
    EXPECT_EQ(heardBelow, 1);
    // A disabled menu claims nothing: the one below it takes the touch.
    static_cast<Menu*>(scene->getChildren().back())->setEnabled(false);
    drag({Point(100, 100), Point(100, 100)});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 1);
}

TEST_F(MenuTest, AToggleSwitchesToTheNextItemBeforeItsCallback) {
    std::vector<std::size_t> seen;
    auto* toggle = MenuItemToggle::createWithCallback(
        [&seen](Ref* sender) {
            // The sender is the toggle, not the image item inside it, and its index has already
            // moved on.
            seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
        },
        {MenuItemImage::create("on.png", "on_pressed.png"),
         MenuItemImage::create("off.png", "off_pressed.png", "off_disabled.png")});
    ASSERT_NE(toggle, nullptr);
    toggle->setPosition(100, 100);
    scene->addChild(Menu::createWithArray({toggle}));
    EXPECT_EQ(toggle->getContentSize(), engine::Size(40, 20));

    for (int i = 0; i < 3; ++i) {
        drag({Point(100, 100), Point(100, 100)});
    }
    // Starting from index 0, three taps go to 1, back to 0 and to 1 again. Only the selected item
    // is a child, so the count is 1 with two subitems.
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 0, 1}));
    EXPECT_EQ(toggle->getChildrenCount(), 1u);
    EXPECT_EQ(toggle->getChildren().at(0), toggle->getSelectedItem());

    // An index past the end is ignored: the toggle stays at 1, where the third tap left it.
    toggle->setSelectedIndex(5);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    toggle->setSelectedIndex(0);
    EXPECT_EQ(toggle->getSelectedItem(), toggle->getSubItems().at(0));

    // Disabling passes on to the item not shown as well. The list still has three entries at the
    // end, so neither setSelectedIndex nor this tap ran the callback.
    toggle->setEnabled(false);
    for (MenuItem* item : toggle->getSubItems()) {
        EXPECT_FALSE(item->isEnabled());
    }
    drag({Point(100, 100), Point(100, 100)});
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(MenuItemToggle::createWithCallback({}, {}), nullptr);
}

TEST_F(MenuTest, AMissingNormalImageYieldsNull) {
    EXPECT_EQ(MenuItemImage::create("nothing.png", "on_pressed.png"), nullptr);
    // A missing pressed image is tolerated, unlike a missing normal one: the item exists with a
    // null selected image.
    MenuItemImage* item = MenuItemImage::create("on.png", "nothing_pressed.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(log.countPrefix("TextureCache: image not found: nothing_pressed.png"), 1);
}

}  // namespace
