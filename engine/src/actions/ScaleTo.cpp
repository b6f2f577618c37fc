/*
 * Scales a node to fixed x and y factors, each interpolated on its own from the scale found when
 * the action starts.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    // Uniform scaling is the two-axis case with equal end factors.
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(
        [&](ScaleTo& action) { return action.initWithDuration(duration, scaleX, scaleY); });
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return ActionInterval::initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return create(getDuration(), endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start rather than at creation, so a repeated or cloned action continues from
    // the node's current scale.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (Node* target = getTarget()) {
        // End factors are set as given; before that, going from 1 to 3 at t = 0.25 yields 1.5.
        if (t >= 1.0f) {
            target->setScale(endX_, endY_);
        } else {
            target->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
        }
    }
}

}  // namespace engine
