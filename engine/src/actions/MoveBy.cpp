/*
 * Moves a node by an offset relative to where it stands, in a way that lets other movers act on it
 * at the same time. Each update compares the node's position with the one this action set last and
 * shifts the path by the difference.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Point& delta) {
    return createAutoreleased<MoveBy>(
        [&](MoveBy& action) { return action.initWithDuration(duration, delta); });
}

bool MoveBy::initWithDuration(float duration, const Point& delta) {
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(getDuration(), delta_);
}

MoveBy* MoveBy::reverse() const {
    return create(getDuration(), -delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin equal to the node's position, so the first update corrects only for movement
    // since the start.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    Node* target = getTarget();
    if (target == nullptr) {
        return;
    }
    // Whatever else moved the node since the last step moves the path with it.
    start_ += target->getPosition() - previous_;
    const Point position = start_ + delta_ * t;
    target->setPosition(position);
    previous_ = position;
}

}  // namespace engine
