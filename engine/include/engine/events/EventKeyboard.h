/*
 * Describes one key change, fixed at construction: which key it was, and whether it went down or
 * came up.
 */
#pragma once

#include "engine/events/Event.h"
#include "engine/events/KeyCode.h"

namespace engine {

class EventKeyboard : public Event {
  public:
    EventKeyboard(KeyCode key, bool pressed)
        : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

  private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace engine
