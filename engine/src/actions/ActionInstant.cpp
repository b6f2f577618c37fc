/*
 * Finishes an action in a single step: whatever dt is, done_ is set and update(1) runs.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

ActionInstant* ActionInstant::reverse() const {
    return clone();
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    done_ = true;
    update(1.0f);
}

}  // namespace engine
