#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/InputSource.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusTarget.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace engine {
namespace {

// Shared by every screen: a player on the keys keeps the ring from screen to screen.
bool usingKeys() {
    return Director::getInstance()->isUsingKeys();
}

void setUsingKeys(bool keys) {
    Director::getInstance()->setUsingKeys(keys);
}

bool shownWithAncestors(const Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

Rect worldRect(const Node* node) {
    const Size& size = node->getContentSize();
    return node->getNodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

bool takesFocus(Node* node) {
    if (!node->isRunning()) {
        return false;
    }
    if (auto* target = dynamic_cast<FocusTarget*>(node)) {
        // A target hides its own mark while it lacks the focus; what it sits on must show.
        return shownWithAncestors(node->getParent()) && target->canTakeFocus();
    }
    if (!shownWithAncestors(node)) {
        return false;
    }
    if (auto* button = dynamic_cast<Button*>(node)) {
        return button->isEnabled();
    }
    if (dynamic_cast<MenuItem*>(node) != nullptr) {
        const auto* menu = dynamic_cast<const Menu*>(node->getParent());
        return menu == nullptr || menu->isEnabled();
    }
    return false;
}

// A node with a focus ring of its own among its children (a dialog over the screen).
bool hasOwnRing(const Node* node) {
    for (const Node* child : node->getChildren()) {
        if (dynamic_cast<const FocusRing*>(child) != nullptr) {
            return true;
        }
    }
    return false;
}

void collect(Node* node, std::vector<Node*>& found) {
    for (Node* child : node->getChildren()) {
        if (dynamic_cast<FocusRing*>(child) != nullptr || hasOwnRing(child)) {
            continue;  // the controls under another ring are that ring's
        }
        const bool control = dynamic_cast<FocusTarget*>(child) != nullptr ||
                             dynamic_cast<Button*>(child) != nullptr ||
                             dynamic_cast<MenuItem*>(child) != nullptr;
        if (control) {
            if (takesFocus(child)) {
                found.push_back(child);
            }
            continue;  // a control's own parts are not stops of their own
        }
        collect(child, found);
    }
}

bool isArrow(KeyCode key) {
    return key == KeyCode::LeftArrow || key == KeyCode::RightArrow || key == KeyCode::UpArrow ||
           key == KeyCode::DownArrow;
}

bool isFocusKey(KeyCode key) {
    return isArrow(key) || key == KeyCode::Tab || key == KeyCode::BackTab ||
           key == KeyCode::Enter || key == KeyCode::Space;
}

}  // namespace

FocusRing* FocusRing::create() {
    return createAutoreleased<FocusRing>();
}

FocusRing::~FocusRing() = default;

bool FocusRing::init() {
    if (!Scale9Sprite::init()) {
        return false;
    }
    setVisible(false);
    return true;
}

bool FocusRing::isKeyboardMode() {
    return usingKeys();
}

void FocusRing::onEnter() {
    Scale9Sprite::onEnter();
    // Only the first entry registers; the listeners sleep while another screen covers this one.
    if (keys_ == nullptr) {
        keys_ = EventListenerKeyboard::create();
        keys_->onKeyPressed = [this](KeyCode key, Event* event) {
            if (handleKey(key)) {
                event->stopPropagation();
            }
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys_, this);

        touches_ = EventListenerTouchOneByOne::create();
        touches_->onTouchBegan = [this](Touch*, Event*) {
            setUsingKeys(false);
            hideFocus();
            return false;  // the touch goes on to the controls
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches_, this);

        pointer_ = EventListenerCustom::create(kPointerMovedEvent, [this](EventCustom*) {
            setUsingKeys(false);
            hideFocus();
        });
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(pointer_, this);
    }
    scheduleUpdate();
    // A screen entered from the keys shows its focus at once, from the first frame on, when the
    // screen has built what it builds on entering.
    showOnFirstFrame_ = usingKeys() && !showing_;
}

void FocusRing::onExit() {
    unscheduleUpdate();
    Scale9Sprite::onExit();
}

std::vector<Node*> FocusRing::getFocusableControls() const {
    return controlsInReadingOrder(true);
}

std::vector<Node*> FocusRing::controlsInReadingOrder(bool onWindowOnly) const {
    std::vector<Node*> controls;
    Node* scope = getParent();
    if (scope == nullptr) {
        return controls;
    }
    collect(scope, controls);
    // Only what stands on the window (a panel slid away is not a place to go).
    const Size window = Director::getInstance()->getWinSize();
    const Rect screen(0, 0, window.width, window.height);
    std::erase_if(controls, [&](Node* node) {
        const Rect r = worldRect(node);
        return onWindowOnly && !screen.containsPoint(Point(r.getMidX(), r.getMidY()));
    });
    // Reading order: rows from the top (centres within half a control's height share a row),
    // left to right in a row; a focus target (the board) is where a screen starts.
    std::stable_sort(controls.begin(), controls.end(), [](Node* a, Node* b) {
        const bool targetA = dynamic_cast<FocusTarget*>(a) != nullptr;
        const bool targetB = dynamic_cast<FocusTarget*>(b) != nullptr;
        if (targetA != targetB) {
            return targetA;
        }
        const Rect ra = worldRect(a);
        const Rect rb = worldRect(b);
        const float rowTolerance = 0.5f * std::min(ra.size.height, rb.size.height);
        if (std::fabs(ra.getMidY() - rb.getMidY()) > rowTolerance) {
            return ra.getMidY() > rb.getMidY();
        }
        return ra.getMidX() < rb.getMidX();
    });
    return controls;
}

Node* FocusRing::startOf(const std::vector<Node*>& controls) const {
    if (controls.empty()) {
        return nullptr;
    }
    if (!startName_.empty()) {
        for (Node* control : controls) {
            if (control->getName() == startName_) {
                return control;
            }
        }
    }
    return controls.front();
}

bool FocusRing::coveredByInnerRing() const {
    const Node* scope = getParent();
    if (scope == nullptr) {
        return false;
    }
    std::vector<const Node*> open(scope->getChildren().begin(), scope->getChildren().end());
    while (!open.empty()) {
        const Node* node = open.back();
        open.pop_back();
        if (node == this || !node->isRunning()) {
            continue;
        }
        // A ring hides itself until a key; what it sits in must show.
        if (dynamic_cast<const FocusRing*>(node) != nullptr) {
            return true;
        }
        if (!node->isVisible()) {
            continue;
        }
        open.insert(open.end(), node->getChildren().begin(), node->getChildren().end());
    }
    return false;
}

bool FocusRing::handleKey(KeyCode key) {
    // While a dialog with its own ring stands over the screen, the keys are the dialog's.
    if (!isFocusKey(key) || coveredByInnerRing()) {
        return false;
    }
    const auto controls = getFocusableControls();
    if (controls.empty()) {
        return false;
    }
    setUsingKeys(true);
    const bool stillThere = focused_ != nullptr &&
                            std::find(controls.begin(), controls.end(), focused_) != controls.end();
    if (!showing_ || !stillThere) {
        // The first key only shows where the focus is.
        showAt(stillThere ? focused_.get() : startOf(controls));
        return true;
    }
    if (auto* target = dynamic_cast<FocusTarget*>(focused_.get())) {
        if (target->focusKey(key)) {
            return true;
        }
    }
    switch (key) {
        case KeyCode::Enter:
        case KeyCode::Space:
            press(focused_);
            return true;
        case KeyCode::Tab:
            showAt(nextInReadingOrder(1));
            return true;
        case KeyCode::BackTab:
            showAt(nextInReadingOrder(-1));
            return true;
        default:
            if (Node* next = nearestToward(key)) {
                showAt(next);
            }
            return true;
    }
}

void FocusRing::hideFocus() {
    if (!showing_) {
        return;
    }
    showing_ = false;
    setVisible(false);
    if (auto* target = dynamic_cast<FocusTarget*>(focused_.get())) {
        target->showFocus(false);
    }
}

void FocusRing::setFocused(Node* node) {
    if (node == focused_) {
        return;
    }
    if (auto* target = dynamic_cast<FocusTarget*>(focused_.get())) {
        target->showFocus(false);
    }
    focused_ = node;
}

void FocusRing::showAt(Node* node) {
    if (node == nullptr) {
        return;
    }
    const bool wasShowing = showing_ && focused_ != nullptr;
    setFocused(node);
    showing_ = true;
    if (auto* target = dynamic_cast<FocusTarget*>(node)) {
        // It draws its own mark.
        setVisible(false);
        target->showFocus(true);
        return;
    }
    setVisible(true);
    placeRing(wasShowing, 0.0f);
}

Node* FocusRing::nextInReadingOrder(int step) const {
    const auto controls = getFocusableControls();
    const auto found = std::find(controls.begin(), controls.end(), focused_);
    const auto count = static_cast<long>(controls.size());
    const long at = found == controls.end() ? 0 : found - controls.begin();
    return controls[static_cast<std::size_t>(((at + step) % count + count) % count)];
}

// The nearest control whose centre lies that way, within 45 degrees of it (by the distance
// along plus the distance across). Leaving a wide stop such as the board, anything on that side
// will do, so the focus always gets off it.
Node* FocusRing::nearestToward(KeyCode arrow) const {
    const Rect from = worldRect(focused_);
    const Point origin(from.getMidX(), from.getMidY());
    const Point direction = arrow == KeyCode::LeftArrow    ? Point(-1, 0)
                            : arrow == KeyCode::RightArrow ? Point(1, 0)
                            : arrow == KeyCode::UpArrow    ? Point(0, 1)
                                                           : Point(0, -1);
    const bool anyOnThatSide = dynamic_cast<FocusTarget*>(focused_.get()) != nullptr;
    Node* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Node* candidate : getFocusableControls()) {
        if (candidate == focused_) {
            continue;
        }
        const Rect r = worldRect(candidate);
        const float dx = r.getMidX() - origin.x;
        const float dy = r.getMidY() - origin.y;
        const float along = dx * direction.x + dy * direction.y;
        const float across = std::fabs(dx * direction.y - dy * direction.x);
        if (along <= 1.0f || (!anyOnThatSide && across > along)) {
            continue;
        }
        const float score = along + across;
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

void FocusRing::press(Node* node) {
    node->retain();  // a handler may take the screen down
    if (auto* button = dynamic_cast<Button*>(node)) {
        if (button->isEnabled()) {
            button->sendActionsForControlEvents(ControlEvent::TouchDown);
            button->sendActionsForControlEvents(ControlEvent::TouchUpInside);
        }
    } else if (auto* item = dynamic_cast<MenuItem*>(node)) {
        if (item->isEnabled()) {
            item->activate();
        }
    }
    node->release();
}

void FocusRing::update(float dt) {
    if (showOnFirstFrame_) {
        showOnFirstFrame_ = false;
        // A screen returned to keeps the focus on the control that was pressed.
        Node* keep = focused_ != nullptr && takesFocus(focused_) ? focused_ : nullptr;
        // The panels are still sliding in; they slide sideways or drop, so the order they
        // land in is the order they have now.
        const auto controls = controlsInReadingOrder(false);
        if (keep == nullptr) {
            keep = startOf(controls);
        }
        if (keep != nullptr && usingKeys()) {
            showAt(keep);
        }
        return;
    }
    if (showing_ && focused_ != nullptr && !takesFocus(focused_)) {
        // The control went away or was replaced under the ring: the next key starts afresh.
        hideFocus();
        return;
    }
    if (showing_ && isVisible()) {
        placeRing(true, dt);
    }
}

void FocusRing::placeRing(bool glide, float dt) {
    if (focused_ == nullptr || getParent() == nullptr) {
        return;
    }
    const Rect world = worldRect(focused_);
    const Rect local = getParent()->getWorldToNodeTransform().apply(world);
    const Point centre(local.getMidX(), local.getMidY());
    const Size size(local.size.width + 2 * kMargin, local.size.height + 2 * kMargin);
    if (!glide) {
        // Straight onto the control; the glide is for a step from one to another.
        glideLeft_ = 0.0f;
        setPosition(centre);
        setContentSize(size);
        return;
    }
    if (dt <= 0.0f) {
        // A new step: from where the ring stands, over kGlideSeconds.
        glideFrom_ =
            Rect(getPosition().x, getPosition().y, getContentSize().width, getContentSize().height);
        glideLeft_ = kGlideSeconds;
        return;
    }
    glideLeft_ = std::max(0.0f, glideLeft_ - dt);
    // Eased out; the target is read every frame, so a control that moves is followed.
    const float t = 1.0f - glideLeft_ / kGlideSeconds;
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    auto mix = [eased](float from, float to) { return from + (to - from) * eased; };
    setPosition(mix(glideFrom_.origin.x, centre.x), mix(glideFrom_.origin.y, centre.y));
    setContentSize(
        Size(mix(glideFrom_.size.width, size.width), mix(glideFrom_.size.height, size.height)));
}

}  // namespace engine
