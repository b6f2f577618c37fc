/*
 * Carries a name and an untyped pointer to the listeners registered for that name.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/events/Event.h"

namespace engine {

class EventCustom : public Event {
  public:
    explicit EventCustom(std::string name, void* userData = nullptr)
        : Event(Type::Custom), name_(std::move(name)), userData_(userData) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

  private:
    std::string name_;
    // Never freed here; whoever supplies the data keeps it alive during dispatch.
    void* userData_;
};

}  // namespace engine
