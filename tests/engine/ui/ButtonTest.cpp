/*
 * Checks a button's reported events, its background for each state, its size around a title, and
 * who gets a touch when a button and a menu overlap. Most tests send touches through the fixture's
 * backend or its drag helper to a button from addButton, whose handler appends every event it
 * hears to a vector owned by the test. That vector must therefore outlive the button's reporting.
 * The last test skips touches and sends events straight to the handlers.
 */
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Scale9Sprite.h"
#include "support/WidgetFixture.h"

namespace {

using engine::Button;
using engine::ControlEvent;
using engine::ControlState;
using engine::Point;
using engine::Ref;
using engine::Scale9Sprite;
using engine::Size;

class ButtonTest : public sorvel::test::WidgetFixture {
  protected:
    // The images exist before a test body runs, since the sprites there are created from these
    // file names. At 30 x 30 they differ from the buttons' 80 x 40, so stretching can be told from
    // the natural size.
    ButtonTest() {
        writeImage("button.png", 30, 30);
        writeImage("button_pressed.png", 30, 30);
        writeImage("button_disabled.png", 30, 30);
    }

    // An 80 x 40 button centred at (100, 100) that records what it reports.
    Button* addButton(engine::Node* parent, std::vector<ControlEvent>* events) {
        Button* button = Button::create(nullptr, Scale9Sprite::create("button.png"));
        button->setPreferredSize(Size(80, 40));
        button->setPosition(100, 100);
        // The four events are joined into one mask, and the handler hears just those. It keeps the
        // raw pointer to events, not a copy.
        button->addTargetWithActionForControlEvents(
            nullptr,
            [events, button](Ref* sender, ControlEvent event) {
                EXPECT_EQ(sender, button);
                events->push_back(event);
            },
            ControlEvent::TouchDown | ControlEvent::TouchUpInside | ControlEvent::TouchUpOutside |
                ControlEvent::TouchCancel);
        parent->addChild(button);
        return button;
    }
};

// Which touches fire and which do not, for buttons and menus alike: TouchWidgetTest.
TEST_F(ButtonTest, ATouchReportsItsDownAndThenExactlyHowItEnded) {
    using Events = std::vector<ControlEvent>;
    struct Case {
        const char* what;
        Point end;
        bool cancelled;
        Events events;
    };
    // The button reaches from 60 to 140 across and from 80 to 120 up. (139, 119) is thus just
    // inside its corner, and (141, 100) is one unit past its right edge.
    const Case cases[] = {
        {"released inside",
         Point(139, 119),
         false,
         {ControlEvent::TouchDown, ControlEvent::TouchUpInside}},
        {"released outside",
         Point(141, 100),
         false,
         {ControlEvent::TouchDown, ControlEvent::TouchUpOutside}},
        {"cancelled", Point(100, 100), true, {ControlEvent::TouchDown, ControlEvent::TouchCancel}},
    };
    for (const Case& c : cases) {
        Events events;
        Button* button = addButton(scene, &events);
        backend.touchBegan(Point(100, 100));
        backend.runFrames(1);
        // The highlight is checked while the touch is still down, and again after it has ended,
        // when it must be gone however the touch ended.
        EXPECT_TRUE(button->isHighlighted()) << c.what;
        if (c.cancelled) {
            backend.touchCancelled(c.end);
        } else {
            backend.touchEnded(c.end);
        }
        backend.runFrames(1);
        EXPECT_EQ(events, c.events) << c.what;
        EXPECT_FALSE(button->isHighlighted()) << c.what;
        // The next case puts its button on the same spot, so this one has to go first. It also
        // must not outlive the events vector of this pass, which its handler points to.
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, EachStateShowsItsBackgroundStretchedToThePreferredSize) {
    std::vector<ControlEvent> events;
    Button* button = addButton(scene, &events);
    Scale9Sprite* normal = button->getBackgroundSpriteForState(ControlState::Normal);
    Scale9Sprite* pressed = Scale9Sprite::create("button_pressed.png");
    button->setBackgroundSpriteForState(pressed, ControlState::Highlighted);
    EXPECT_EQ(button->getBackgroundSprite(), normal);
    // A background gets the preferred size as soon as it is set, even though its state is not the
    // current one.
    EXPECT_EQ(pressed->getContentSize(), Size(80, 40));

    std::vector<ControlState> states;
    // The callback looks at the button in the middle of the touch, when the pressed background
    // must be the visible one and the normal one hidden.
    drag({Point(100, 100), Point(0, 0), Point(100, 100)}, [&] {
        states.push_back(button->getState());
        EXPECT_EQ(button->getBackgroundSprite(), pressed);
        EXPECT_TRUE(pressed->isVisible());
        EXPECT_FALSE(normal->isVisible());
    });
    EXPECT_EQ(button->getBackgroundSprite(), normal);

    // Without a disabled background the normal one stands in.
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), ControlState::Disabled);
    EXPECT_EQ(button->getBackgroundSprite(), normal);
    Scale9Sprite* disabled = Scale9Sprite::create("button_disabled.png");
    button->setBackgroundSpriteForState(disabled, ControlState::Disabled);
    EXPECT_EQ(button->getBackgroundSprite(), disabled);
    EXPECT_FALSE(normal->isVisible());

    // A replaced background leaves the button.
    Scale9Sprite* other = Scale9Sprite::create("button.png");
    // Leaving the button may drop the last reference to the old sprite. The extra one keeps it
    // alive until its parent has been checked, and release gives it back.
    normal->retain();
    button->setBackgroundSpriteForState(other, ControlState::Normal);
    EXPECT_EQ(normal->getParent(), nullptr);
    normal->release();
    EXPECT_EQ(other->getContentSize(), Size(80, 40));
    button->setEnabled(true);
    EXPECT_EQ(button->getBackgroundSprite(), other);
    // Both events come from the single drag, its down and its up; changing backgrounds and
    // enabling or disabling the button report nothing.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ButtonTest, ATextButtonFitsItsTitle) {
    if (!sorvel::test::hasDejaVu()) {
        GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    Button* button = Button::create("Play", sorvel::test::kDejaVu, 18);
    ASSERT_NE(button, nullptr);
    engine::Label* title = button->getTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(button->getTitle(), "Play");
    EXPECT_EQ(title->getFontSize(), 18);
    // A copy of the size, so the later comparison still has the width of the first title after
    // setTitle has changed the label.
    const Size text = title->getContentSize();
    // The button adds 24 to the title's width and 4 to its height. A title of 40 x 20 would give a
    // button of 64 x 24 with the title's position at its middle, (32, 12).
    EXPECT_EQ(button->getContentSize(), Size(text.width + 24, text.height + 4));
    EXPECT_EQ(title->getPosition(),
              Point(button->getContentSize().width / 2, button->getContentSize().height / 2));
    button->setTitle("Play again");
    EXPECT_GT(button->getContentSize().width, text.width + 24);

    // The result is null when the button cannot be made with the given font, so callers of this
    // form have to check it.
    EXPECT_EQ(Button::create("Play", "arial.ttf", 18), nullptr);
}

TEST_F(ButtonTest, WhatIsDrawnOnTopClaimsTheTouch) {
    for (const bool buttonOnTop : {true, false}) {
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        std::vector<ControlEvent> events;
        int activations = 0;
        auto* item = engine::MenuItemImage::create("button.png", "button_pressed.png",
                                                   [&](Ref*) { ++activations; });
        item->setPosition(100, 100);
        engine::Menu* menu = engine::Menu::createWithArray({item});
        layer->addChild(menu);
        addButton(layer, &events);
        // Button and menu share a parent and a spot, so their z order alone decides. The menu at
        // -1 lies under the button, which then reports a down and an up; at 1 it lies above, and
        // its item is activated once while the button hears nothing.
        menu->setLocalZOrder(buttonOnTop ? -1 : 1);
        drag({Point(100, 100), Point(100, 100)});
        EXPECT_EQ(events.size(), buttonOnTop ? 2u : 0u);
        EXPECT_EQ(activations, buttonOnTop ? 0 : 1);
        // Takes both widgets away before the next pass builds its own on the same spot, and before
        // the locals their callbacks refer to go out of scope.
        layer->removeFromParent();
    }
}

TEST_F(ButtonTest, RemovedHandlersHearNothing) {
    Button* button = Button::create(nullptr, Scale9Sprite::create("button.png"));
    Ref* owner = engine::Node::create();
    int heard = 0;
    // One handler is registered for two events under owner, which is the key for removing it
    // later.
    button->addTargetWithActionForControlEvents(
        owner, [&](Ref*, ControlEvent) { ++heard; },
        ControlEvent::TouchUpInside | ControlEvent::TouchDown);
    // Removal works per event: the handler stops hearing TouchUpInside but stays registered for
    // TouchDown, so heard goes from 0 to 1 only at the second send.
    button->removeTargetWithActionForControlEvents(owner, ControlEvent::TouchUpInside);
    button->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    EXPECT_EQ(heard, 0);
    button->sendActionsForControlEvents(ControlEvent::TouchDown);
    EXPECT_EQ(heard, 1);
}

}  // namespace
