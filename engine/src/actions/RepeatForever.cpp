/*
 * Runs an inner interval action over and over, passing it every step and starting it again once it
 * is done. Time that overshoots a round is fed into the next one, so the rhythm doesn't drift with
 * the frame rate.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(
        [&](RepeatForever& repeat) { return repeat.initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (action == nullptr) {
        logError("RepeatForever: null action refused");
        return false;
    }
    inner_ = action;
    return true;
}

RepeatForever::~RepeatForever() = default;

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    // An inner action without a reverse makes the whole repeat irreversible.
    ActionInterval* back = inner_->reverse();
    return back != nullptr ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    const unsigned run = getRunNumber();
    inner_->step(dt);
    // A run number that changed during the inner step means this run is over, so the inner action
    // must not be started again.
    if (getRunNumber() == run && inner_->isDone()) {
        // Start the next round with the time the last one ran over.
        const double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(getTarget());
        // With a duration of 1.0 and 1.03 elapsed, the new round begins at 0.03. Stepping even by
        // 0 applies the new round's state in this same frame.
        inner_->step(static_cast<float>(over > 0.0 ? over : 0.0));
    }
}

}  // namespace engine
