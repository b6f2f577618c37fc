#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class MenuItem;

// Takes touches for its MenuItem children. A press on an enabled, visible item claims the touch
// (nothing under the menu hears it) and selects the item; the item shows as selected while the
// finger is on it, and a release on that same item activates it once. A release elsewhere, a
// cancel, or an item disabled meanwhile activates nothing. A menu that is disabled, not running
// or hidden (itself or an ancestor) claims nothing. One touch at a time; items on top (later
// children) are hit first. The menu's own content size plays no part in hits.
class Menu : public Node {
  public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    ~Menu() override;

    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item being pressed, or null.
    MenuItem* getPressedItem() const { return pressed_; }

    void onEnter() override;
    void onExit() override;

  private:
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    MenuItem* itemForTouch(const Touch* touch) const;
    bool pressedItemHit(const Touch* touch) const;
    void releasePressed();

    EventListenerTouchOneByOne* listener_ = nullptr;
    MenuItem* pressed_ = nullptr;  // retained while pressed
    bool enabled_ = true;
};

}  // namespace engine
