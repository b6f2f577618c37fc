/*
 * Adds up frame times and hands update() the progress from 0 to 1.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    setDuration(std::max(0.0f, duration));
    elapsed_ = 0.0;
    return true;
}

ActionInterval* ActionInterval::reverse() const {
    logError("ActionInterval::reverse: this action has no reverse");
    return nullptr;
}

bool ActionInterval::isDone() const {
    return elapsed_ >= getDuration() - kTimeEpsilon;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    const double duration = getDuration();
    // At 0.5 of 2 seconds t is 0.25. Within kTimeEpsilon of the end, where isDone() turns true, t
    // stays exactly 1; a duration of 0 also ends here, without dividing by it.
    float t = 1.0f;
    if (elapsed_ < duration - kTimeEpsilon) {
        t = static_cast<float>(std::clamp(elapsed_ / duration, 0.0, 1.0));
    }
    update(t);
}

}  // namespace engine
