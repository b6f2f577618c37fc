/*
 * Moves a node in a straight line to a fixed position, starting from wherever the node is when the
 * action starts.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Point& position) {
    return createAutoreleased<MoveTo>(
        [&](MoveTo& action) { return action.initWithDuration(duration, position); });
}

bool MoveTo::initWithDuration(float duration, const Point& position) {
    end_ = position;
    return ActionInterval::initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), end_);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (Node* target = getTarget()) {
        // The end is assigned, not computed, so float rounding can't leave the node slightly off.
        // Below 1, an eased t may be negative and place the node behind its start.
        target->setPosition(t >= 1.0f ? end_ : start_ + (end_ - start_) * t);
    }
}

}  // namespace engine
