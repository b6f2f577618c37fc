#include <string>
#include <vector>

#include "engine/events/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Scale9Sprite.h"
#include "support/WidgetFixture.h"

namespace {

using engine::Button;
using engine::FocusRing;
using engine::KeyCode;
using engine::Node;

// The ring on a plain screen of buttons, without the game.
class FocusRingTest : public sorvel::test::WidgetFixture {
  protected:
    FocusRingTest() {
        writeImage("button.png", 30, 30);
        writeImage("ring.png", 36, 36);
    }

    Button* addButton(Node* parent, const std::string& name, float x, float y) {
        Button* button = Button::create(nullptr, engine::Scale9Sprite::create("button.png"));
        button->setPreferredSize(engine::Size(60, 30));
        button->setPosition(x, y);
        button->setName(name);
        button->addTargetWithActionForControlEvents(
            nullptr, [this, name](engine::Ref*, engine::ControlEvent) { pressed.push_back(name); },
            engine::ControlEvent::TouchUpInside);
        parent->addChild(button);
        return button;
    }
    FocusRing* addRing(Node* parent) {
        FocusRing* ring = FocusRing::create();
        ring->setTexture("ring.png");
        parent->addChild(ring, 100);
        return ring;
    }
    void key(KeyCode code) {
        backend.pressKey(code);
        backend.runFrames(1);
    }
    static std::string nameOf(const FocusRing* ring) {
        return ring->isShowing() && ring->getFocused() != nullptr ? ring->getFocused()->getName()
                                                                  : "";
    }

    std::vector<std::string> pressed;
};

// A dialog laid over the screen with its own ring has the keys and its own buttons only; when it
// goes, the screen's ring has them again, on the control it had.
TEST_F(FocusRingTest, ADialogWithItsOwnRingTakesTheKeysWhileItIsUp) {
    engine::Layer* screen = engine::Layer::create();
    scene->addChild(screen);
    addButton(screen, "left", 80, 300);
    addButton(screen, "right", 240, 300);
    FocusRing* outer = addRing(screen);
    backend.runFrames(1);
    key(KeyCode::Tab);
    key(KeyCode::RightArrow);
    ASSERT_EQ(nameOf(outer), "right");

    Node* dialog = Node::create();
    screen->addChild(dialog, 50);
    addButton(dialog, "keep", 100, 150);
    addButton(dialog, "erase", 220, 150);
    FocusRing* inner = addRing(dialog);
    backend.runFrames(1);
    EXPECT_EQ(outer->getFocusableControls().size(), 2u);  // not the dialog's
    // Opened while the player is on the keys, it shows its first control at once.
    EXPECT_EQ(nameOf(inner), "keep");
    key(KeyCode::Tab);
    key(KeyCode::Enter);
    EXPECT_EQ(nameOf(inner), "erase");
    EXPECT_EQ(nameOf(outer), "right");
    EXPECT_EQ(pressed, (std::vector<std::string>{"erase"}));

    dialog->removeFromParent();
    backend.runFrames(1);
    key(KeyCode::LeftArrow);
    key(KeyCode::Enter);
    EXPECT_EQ(pressed, (std::vector<std::string>{"erase", "left"}));
}

// A step glides: part of the way after a frame, all of it within the glide's time, around the
// control with the ring's margin.
TEST_F(FocusRingTest, TheRingGlidesOntoTheNextControlInItsTime) {
    engine::Layer* screen = engine::Layer::create();
    scene->addChild(screen);
    addButton(screen, "left", 80, 300);
    Button* right = addButton(screen, "right", 240, 300);
    FocusRing* ring = addRing(screen);
    backend.runFrames(1);
    key(KeyCode::Tab);
    EXPECT_EQ(ring->getPosition(), engine::Point(80, 300));  // the first shows at once
    key(KeyCode::RightArrow);
    EXPECT_GT(ring->getPosition().x, 80.0f);
    EXPECT_LT(ring->getPosition().x, 240.0f);
    backend.advance(FocusRing::kGlideSeconds);
    EXPECT_EQ(ring->getPosition(), right->getPosition());
    EXPECT_EQ(ring->getContentSize(),
              engine::Size(60 + 2 * FocusRing::kMargin, 30 + 2 * FocusRing::kMargin));
}

// Hidden or disabled controls and ones off the window are not stops.
TEST_F(FocusRingTest, OnlyWhatCanBePressedTakesTheFocus) {
    engine::Layer* screen = engine::Layer::create();
    scene->addChild(screen);
    addButton(screen, "shown", 80, 300);
    addButton(screen, "hidden", 160, 300)->setVisible(false);
    addButton(screen, "disabled", 240, 300)->setEnabled(false);
    addButton(screen, "away", 500, 300);
    addButton(screen, "below", 80, 100);
    FocusRing* ring = addRing(screen);
    backend.runFrames(1);
    std::vector<std::string> names;
    for (Node* control : ring->getFocusableControls()) {
        names.push_back(control->getName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"shown", "below"}));
}

}  // namespace
