/*
 * A push button made of an optional title and one optional background per state, which reports
 * touches to registered handlers. enabled_ and highlighted_ decide the state, and layout applies
 * it by sizing the button, centring its parts and showing one background. The touch callbacks
 * share pressed_, which marks a touch in progress from onTouchBegan until it ends, is cancelled or
 * the button leaves the stage. They update that state before sending events, so handlers see the
 * button as it now stands.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "WidgetSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine {
namespace {

// Room around the title when the button sizes itself.
constexpr float kHorizontalMargin = 12.0f;
constexpr float kVerticalMargin = 2.0f;
// Room a title keeps from the sides of a button of fixed size.
constexpr float kFitMargin = 8.0f;
constexpr int kBackgroundZ = -1;
constexpr int kTitleZ = 1;

// The enumerators serve directly as indices into backgrounds_, so their values must stay within
// its size.
std::size_t indexOf(ControlState state) {
    return static_cast<std::size_t>(state);
}

}  // namespace

Button* Button::create() {
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& title, const std::string& fontFile, float fontSize) {
    Label* label = Label::create(title, fontFile, fontSize);
    return label != nullptr ? create(label, nullptr) : nullptr;
}

Button* Button::create(Label* title, Scale9Sprite* background) {
    return createAutoreleased<Button>(
        [&](Button& button) { return button.initWithLabelAndBackground(title, background); });
}

Button::~Button() {
    widgets::dropTouchListener(listener_, this);
}

bool Button::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    listener_ = widgets::createTouchListener(this, &Button::onTouchBegan, &Button::onTouchMoved,
                                             &Button::onTouchEnded, &Button::onTouchCancelled);
    return true;
}

bool Button::initWithLabelAndBackground(Label* title, Scale9Sprite* background) {
    if (!init()) {
        return false;
    }
    setTitleLabel(title);
    setBackgroundSpriteForState(background, ControlState::Normal);
    return true;
}

// A label that already has a parent is ignored. Null takes the title away, after which a button
// without a preferred size shrinks to its normal background.
void Button::setTitleLabel(Label* title) {
    if (title == title_ || (title != nullptr && title->getParent() != nullptr)) {
        return;
    }
    if (title_ != nullptr) {
        removeChild(title_);
    }
    title_ = title;
    if (title_ != nullptr) {
        addChild(title_, kTitleZ);
    }
    layout();
}

void Button::setTitle(const std::string& title) {
    if (title_ != nullptr) {
        title_->setString(title);
        layout();
    }
}

std::string Button::getTitle() const {
    return title_ != nullptr ? title_->getString() : std::string();
}

// One sprite may serve several states but is added as a child only once. A sprite that has a
// parent is refused unless it is already one of this button's backgrounds.
void Button::setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state) {
    Scale9Sprite*& slot = backgrounds_[indexOf(state)];
    if (slot == sprite) {
        return;
    }
    // Worked out before the slot changes; afterwards the search would find the sprite in the slot
    // just filled.
    const bool sharedHere =
        sprite != nullptr && sprite->getParent() == this &&
        std::find(backgrounds_.begin(), backgrounds_.end(), sprite) != backgrounds_.end();
    if (sprite != nullptr && sprite->getParent() != nullptr && !sharedHere) {
        return;
    }
    Scale9Sprite* old = slot;
    slot = sprite;
    // The old sprite stays a child while another state still uses it. With one sprite for Normal
    // and Highlighted, replacing it for Highlighted leaves it in place for Normal.
    if (old != nullptr &&
        std::find(backgrounds_.begin(), backgrounds_.end(), old) == backgrounds_.end()) {
        removeChild(old);
    }
    if (sprite != nullptr && !sharedHere) {
        addChild(sprite, kBackgroundZ);
    }
    layout();
}

Scale9Sprite* Button::getBackgroundSpriteForState(ControlState state) const {
    return backgrounds_[indexOf(state)];
}

// A state without a background of its own borrows the normal one, so the result is null only when
// that is missing too.
Scale9Sprite* Button::getBackgroundSprite() const {
    Scale9Sprite* shown = backgrounds_[indexOf(getState())];
    return shown != nullptr ? shown : backgrounds_[indexOf(ControlState::Normal)];
}

void Button::setPreferredSize(const Size& size) {
    preferredSize_ = size;
    layout();
}

// pressed_ is left alone: a touch under way still reaches onTouchEnded, which clears it and sends
// nothing while the button is disabled.
void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        highlighted_ = false;
    }
    layout();
}

ControlState Button::getState() const {
    if (!enabled_) {
        return ControlState::Disabled;
    }
    return highlighted_ ? ControlState::Highlighted : ControlState::Normal;
}

void Button::setHighlighted(bool highlighted) {
    // Touch moves call this repeatedly, so the layout is redone only on a real change.
    if (highlighted_ != highlighted) {
        highlighted_ = highlighted;
        layout();
    }
}

void Button::layout() {
    Size size = preferredSize_;
    // Both sides must be positive; a preferred size with only one of them set counts as none.
    const bool sized = size.width > 0.0f && size.height > 0.0f;
    if (title_ != nullptr) {
        // A longer title (another language) shrinks, then wraps, inside a button of fixed size.
        title_->setFitWidth(sized ? std::max(1.0f, size.width - 2 * kFitMargin) : 0.0f);
    }
    if (!sized) {
        size = Size();
        if (title_ != nullptr) {
            const Size text = title_->getContentSize();
            size = Size(text.width + 2 * kHorizontalMargin, text.height + 2 * kVerticalMargin);
        }
        if (const Scale9Sprite* normal = backgrounds_[indexOf(ControlState::Normal)]) {
            const Size own = normal->getOriginalSize();
            // The larger of the two wins on each side: a title of 80 x 20 asks for 104 x 24, and a
            // normal background of 120 x 22 makes the button 120 x 24.
            size = Size(std::max(size.width, own.width), std::max(size.height, own.height));
        }
    }
    setContentSize(size);
    const Point centre(size.width / 2, size.height / 2);
    const Scale9Sprite* shown = getBackgroundSprite();
    // Hidden backgrounds are sized and placed as well. A sprite that fills several slots is
    // visited more than once with the same result, because visibility compares the sprite and not
    // the slot.
    for (Scale9Sprite* background : backgrounds_) {
        if (background != nullptr) {
            background->setPreferredSize(size);
            background->setAnchorPoint(Point(0.5f, 0.5f));
            background->setPosition(centre);
            background->setVisible(background == shown);
        }
    }
    if (title_ != nullptr) {
        title_->setAnchorPoint(Point(0.5f, 0.5f));
        title_->setPosition(centre);
    }
}

// Entries are not merged: adding the same target twice makes both actions run, in the order they
// were added. An empty action is ignored.
void Button::addTargetWithActionForControlEvents(Ref* target, Handler action, ControlEvent events) {
    if (action) {
        handlers_.push_back({target, std::move(action), events});
    }
}

// Clears only the given events. An entry for TouchDown and TouchUpInside still gets TouchUpInside
// after TouchDown is removed, and it is erased once no event is left.
void Button::removeTargetWithActionForControlEvents(Ref* target, ControlEvent events) {
    for (Entry& entry : handlers_) {
        if (entry.target == target) {
            entry.events = static_cast<ControlEvent>(static_cast<unsigned>(entry.events) &
                                                     ~static_cast<unsigned>(events));
        }
    }
    handlers_.erase(
        std::remove_if(handlers_.begin(), handlers_.end(),
                       [](const Entry& entry) { return static_cast<unsigned>(entry.events) == 0; }),
        handlers_.end());
}

void Button::sendActionsForControlEvents(ControlEvent events) {
    // Handlers may add or remove handlers, or drop the last other reference to the button.
    retain();
    for (const ControlEvent event : {ControlEvent::TouchDown, ControlEvent::TouchUpInside,
                                     ControlEvent::TouchUpOutside, ControlEvent::TouchCancel}) {
        if (!hasControlEvent(events, event)) {
            continue;
        }
        // The copy keeps the loop valid while handlers_ changes. A handler removed during an event
        // still runs for that event, and one added waits for the next.
        const std::vector<Entry> handlers = handlers_;
        for (const Entry& entry : handlers) {
            if (hasControlEvent(entry.events, event)) {
                entry.action(this, event);
            }
        }
    }
    // This may destroy the button, so no member may be used after it; the touch callbacks send
    // their events as their last step for the same reason.
    release();
}

void Button::onEnter() {
    Node::onEnter();
    widgets::listenOnStage(listener_, this);
}

// A press under way is forgotten without an event. Otherwise pressed_ would stay set and
// onTouchBegan would refuse touches when the button comes back.
void Button::onExit() {
    pressed_ = false;
    setHighlighted(false);
    Node::onExit();
}

bool Button::onTouchBegan(Touch* touch, Event*) {
    // While one finger holds the button, pressed_ turns away a second.
    if (pressed_ || !enabled_ || !widgets::isShownOnStage(*this) ||
        !widgets::containsTouch(*this, touch)) {
        return false;
    }
    pressed_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::TouchDown);
    return true;
}

void Button::onTouchMoved(Touch* touch, Event*) {
    if (pressed_ && enabled_) {
        // Sliding off only drops the highlight; the press goes on, so sliding back lights the
        // button again and the release decides the event.
        setHighlighted(widgets::containsTouch(*this, touch));
    }
}

void Button::onTouchEnded(Touch* touch, Event*) {
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    setHighlighted(false);
    if (!enabled_) {
        return;
    }
    // A button hidden or taken off the stage during the touch counts as released outside, wherever
    // the finger is.
    const bool inside = widgets::isShownOnStage(*this) && widgets::containsTouch(*this, touch);
    sendActionsForControlEvents(inside ? ControlEvent::TouchUpInside
                                       : ControlEvent::TouchUpOutside);
}

void Button::onTouchCancelled(Touch*, Event*) {
    // After onExit has dropped the press, a late cancellation sends nothing.
    if (pressed_) {
        pressed_ = false;
        setHighlighted(false);
        sendActionsForControlEvents(ControlEvent::TouchCancel);
    }
}

}  // namespace engine
