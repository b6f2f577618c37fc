#pragma once

#include <vector>

#include "engine/base/RefVector.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// A menu item that cycles through sub-items, showing the selected one. Activation moves to the
// next sub-item (after the last, the first) and then calls the callback with the toggle as
// sender, so the callback sees the new index. Enabling or disabling the toggle does the same to
// every sub-item.
class MenuItemToggle : public MenuItem {
  public:
    // Null without sub-items; null entries are skipped.
    static MenuItemToggle* createWithCallback(Callback callback,
                                              const std::vector<MenuItem*>& items);

    bool initWithItems(Callback callback, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const RefVector<MenuItem>& getSubItems() const { return items_; }

    // An index past the last sub-item is ignored.
    void setSelectedIndex(std::size_t index);
    std::size_t getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const { return items_.at(selectedIndex_); }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    void show(std::size_t index);

    RefVector<MenuItem> items_;
    std::size_t selectedIndex_ = 0;
};

}  // namespace engine
