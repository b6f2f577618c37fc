#include "engine/ui/MenuItemToggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback,
                                                   const std::vector<MenuItem*>& items) {
    return createAutoreleased<MenuItemToggle>(
        [&](MenuItemToggle& toggle) { return toggle.initWithItems(std::move(callback), items); });
}

bool MenuItemToggle::initWithItems(Callback callback, const std::vector<MenuItem*>& items) {
    if (!initWithCallback(std::move(callback))) {
        return false;
    }
    for (MenuItem* item : items) {
        addSubItem(item);
    }
    return !items_.empty();
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (item == nullptr || items_.contains(item)) {
        return;
    }
    items_.pushBack(item);
    item->setEnabled(isEnabled());
    if (items_.size() == 1) {
        show(0);
    }
}

void MenuItemToggle::setSelectedIndex(std::size_t index) {
    if (index < items_.size() && index != selectedIndex_) {
        show(index);
    }
}

// Swaps the shown child and takes over its size. For the first item the old and new entries are
// the same object, so the parent checks decide what is detached.
void MenuItemToggle::show(std::size_t index) {
    if (MenuItem* old = items_.at(selectedIndex_); old != nullptr && old->getParent() == this) {
        removeChild(old, false);
    }
    selectedIndex_ = index;
    MenuItem* item = items_[index];
    // The new item may still hang under another parent, so it is detached before being added here.
    if (item->getParent() != nullptr) {
        item->removeFromParentAndCleanup(false);
    }
    addChild(item);
    const Size& size = item->getContentSize();
    setContentSize(size);
    item->setAnchorPoint(Point(0.5f, 0.5f));
    item->setPosition(size.width / 2, size.height / 2);
}

void MenuItemToggle::activate() {
    if (isEnabled()) {
        // The remainder wraps the index: with three items, index 2 goes to (2 + 1) % 3 = 0. The
        // switch comes before the base activation, so code run from there reads the new selection.
        setSelectedIndex((selectedIndex_ + 1) % items_.size());
    }
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    getSelectedItem()->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    getSelectedItem()->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : items_) {
        item->setEnabled(enabled);
    }
}

}  // namespace engine
