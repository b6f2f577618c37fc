/*
 * Creates an autoreleased touch listener without further set-up, leaving its callbacks to the
 * caller.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>([](auto&) { return true; });
}

}  // namespace engine
