/*
 * Pairs a touch with the phase it has reached, for delivery to listeners.
 */
#pragma once

#include "engine/events/Event.h"

namespace engine {

class Touch;

class EventTouch : public Event {
  public:
    enum class EventCode { Began, Moved, Ended, Cancelled };

    EventTouch(EventCode code, Touch* touch) : Event(Type::Touch), code_(code), touch_(touch) {}
    EventCode getEventCode() const { return code_; }
    Touch* getTouch() const { return touch_; }

  private:
    EventCode code_;
    // Not retained here, so the touch must outlive the event.
    Touch* touch_;
};

}  // namespace engine
