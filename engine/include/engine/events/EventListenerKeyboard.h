/*
 * Gives key presses and key releases a callback each, held by one listener.
 */
#pragma once

#include <functional>

#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"

namespace engine {

class Event;

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();

    EventListenerKeyboard() : EventListener(Type::Keyboard) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    // One callback is enough, so the other may be empty and must be tested before it is called.
    bool checkAvailable() const override {
        return static_cast<bool>(onKeyPressed) || static_cast<bool>(onKeyReleased);
    }
};

}  // namespace engine
