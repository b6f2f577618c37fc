/*
 * Supplies the default reverse, which logs an error and yields null.
 */
#include "engine/FiniteTimeAction.h"

#include "engine/Log.h"

namespace engine {

FiniteTimeAction* FiniteTimeAction::reverse() const {
    logError("FiniteTimeAction::reverse: this action has no reverse");
    return nullptr;
}

}  // namespace engine
