#pragma once

#include "engine/events/KeyCode.h"

namespace engine {

// A focus stop that is not a plain control, such as a board with its own cursor. A node that
// also derives from this is found by the screen's FocusRing like any button; the ring hands it
// the keys while it holds the focus and draws nothing around it.
class FocusTarget {
  public:
    virtual ~FocusTarget() = default;

    // False while it cannot take the focus (hidden, nothing to do).
    virtual bool canTakeFocus() const { return true; }
    // The focus arrived (true) or left, or the ring was hidden (false): show or hide its own mark.
    virtual void showFocus(bool shown) = 0;
    // A key while it holds the shown focus; false hands the key back to the ring (an arrow at the
    // target's edge then moves the focus on).
    virtual bool focusKey(KeyCode key) = 0;
};

}  // namespace engine
