/*
 * Creates an autoreleased keyboard listener and leaves setting its callbacks to the caller.
 */
#include "engine/events/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleased<EventListenerKeyboard>([](auto&) { return true; });
}

}  // namespace engine
