#include "engine/ui/Menu.h"

#include "WidgetSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/ui/MenuItem.h"

namespace engine {

Menu* Menu::create() {
    return createAutoreleased<Menu>();
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleased<Menu>([&](Menu& menu) { return menu.initWithArray(items); });
}

Menu::~Menu() {
    releasePressed();
    widgets::dropTouchListener(listener_, this);
}

bool Menu::init() {
    if (!Node::init()) {
        return false;
    }
    listener_ = widgets::createTouchListener(this, &Menu::onTouchBegan, &Menu::onTouchMoved,
                                             &Menu::onTouchEnded, &Menu::onTouchCancelled);
    return true;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!init()) {
        return false;
    }
    for (MenuItem* item : items) {
        if (item != nullptr) {
            addChild(item);
        }
    }
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    widgets::listenOnStage(listener_, this);
}

void Menu::onExit() {
    releasePressed();
    Node::onExit();
}

// Searches from the last child back, so where items overlap the one added later at the same level
// wins. Children that are not menu items are passed over.
MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const auto& children = getChildren();
    for (auto it = children.raw().rbegin(); it != children.raw().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item != nullptr && item->isVisible() && item->isEnabled() &&
            widgets::containsTouch(*item, touch)) {
            return item;
        }
    }
    return nullptr;
}

// Checks the item afresh, since during the press it may have been disabled, hidden or removed from
// the menu; the retained pointer alone does not tell.
bool Menu::pressedItemHit(const Touch* touch) const {
    return pressed_ != nullptr && pressed_->getParent() == this && pressed_->isEnabled() &&
           widgets::isShownOnStage(*pressed_) && widgets::containsTouch(*pressed_, touch);
}

void Menu::releasePressed() {
    if (pressed_ != nullptr) {
        MenuItem* item = pressed_;
        // Cleared before unselected() runs, so code called from there finds no press in progress.
        // The release comes last because it may destroy the item.
        pressed_ = nullptr;
        item->unselected();
        item->release();
    }
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (!enabled_ || pressed_ != nullptr || !widgets::isShownOnStage(*this)) {
        return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (item == nullptr) {
        return false;
    }
    item->retain();
    pressed_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (pressed_ == nullptr) {
        return;
    }
    const bool inside = pressedItemHit(touch);
    // Comparing with isSelected() means the item is told only when the finger crosses its edge,
    // not on each move.
    if (inside && !pressed_->isSelected()) {
        pressed_->selected();
    } else if (!inside && pressed_->isSelected()) {
        pressed_->unselected();
    }
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (pressed_ == nullptr) {
        return;
    }
    // Must be computed before releasePressed(), which clears pressed_.
    const bool inside = enabled_ && pressedItemHit(touch);
    MenuItem* item = pressed_;
    // releasePressed() gives up the menu's own reference; this second one keeps the item alive
    // through activate(). The item is already unselected when its callback runs.
    item->retain();
    releasePressed();
    if (inside) {
        // The callback may take this menu off stage and drop it.
        retain();
        item->activate();
        release();
    }
    item->release();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    releasePressed();
}

}  // namespace engine
