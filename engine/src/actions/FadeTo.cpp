/*
 * Fades a node from the opacity it has when the action starts to a fixed end value, so a clone
 * started later fades from whatever it finds then.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createAutoreleased<FadeTo>(
        [&](FadeTo& action) { return action.initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    end_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(getDuration(), end_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (Node* target = getTarget()) {
        // From 255 to 0 at t = 0.25 the value is 191.25, set as 191; from t = 1 on, end_ is set
        // directly.
        const float value = start_ + (static_cast<float>(end_) - start_) * std::fmin(t, 1.0f);
        target->setOpacity(
            t >= 1.0f ? end_ : static_cast<std::uint8_t>(std::lround(std::fmax(value, 0.0f))));
    }
}

}  // namespace engine
