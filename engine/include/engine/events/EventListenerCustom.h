/*
 * Ties one callback to one event name; the dispatcher refuses the listener unless both are set.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/events/EventListener.h"

namespace engine {

class EventCustom;

// Hears the custom events of one name.
class EventListenerCustom : public EventListener {
  public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);

    EventListenerCustom() : EventListener(Type::Custom) {}

    const std::string& getEventName() const { return eventName_; }
    std::function<void(EventCustom*)> onEvent;

    bool checkAvailable() const override {
        return !eventName_.empty() && static_cast<bool>(onEvent);
    }

  private:
    // No public setter exists, so a listener made with the constructor alone has an empty name and
    // fails checkAvailable.
    std::string eventName_;
};

}  // namespace engine
