/*
 * Supplies the fallback for actions that can't be reversed: an error is logged and callers get
 * null.
 */
#include "engine/actions/FiniteTimeAction.h"

#include "engine/base/Log.h"

namespace engine {

FiniteTimeAction* FiniteTimeAction::reverse() const {
    logError("FiniteTimeAction::reverse: this action has no reverse");
    return nullptr;
}

}  // namespace engine
