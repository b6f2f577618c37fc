/*
 * Keeps a touch's start, previous and current points; begin() sets all three alike, and moveTo()
 * leaves the start alone.
 */
#include "engine/events/Touch.h"

namespace engine {

void Touch::begin(int id, const Point& location) {
    id_ = id;
    location_ = previous_ = start_ = location;
}

void Touch::moveTo(const Point& location) {
    previous_ = location_;
    location_ = location;
}

}  // namespace engine
