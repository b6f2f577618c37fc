/*
 * Sets an action's target and changes the run number at each start and stop; stop() leaves
 * originalTarget_ as it was.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace engine {

Action* Action::reverse() const {
    logError("Action::reverse: this action has no reverse");
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    originalTarget_ = target_ = target;
    ++runNumber_;
}

void Action::stop() {
    target_ = nullptr;
    ++runNumber_;
}

}  // namespace engine
