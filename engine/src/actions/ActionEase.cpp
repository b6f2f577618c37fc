/*
 * Runs an inner interval action for its own duration, with its progress reshaped by ease().
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

namespace engine {

ActionEase::~ActionEase() = default;

bool ActionEase::initWithAction(ActionInterval* action) {
    if (action == nullptr) {
        logError("ActionEase: null action refused");
        return false;
    }
    inner_ = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The ends bypass ease(), so the inner action gets exactly 0 or 1 there even if the curve is
    // slightly off.
    inner_->update(t >= 1.0f ? 1.0f : t <= 0.0f ? 0.0f : ease(t));
}

}  // namespace engine
