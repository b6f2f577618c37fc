/*
 * Builds an autoreleased listener for one event name and moves the callback into it; the
 * initialiser returns true, as nothing in it can be refused.
 */
#include "engine/events/EventListenerCustom.h"

#include <utility>

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    return createAutoreleased<EventListenerCustom>([&](EventListenerCustom& listener) {
        listener.eventName_ = eventName;
        listener.onEvent = std::move(callback);
        return true;
    });
}

}  // namespace engine
