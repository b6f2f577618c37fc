/*
 * Runs a stored function once per start: startWithTarget re-arms the action, and the first update
 * after it makes the call.
 */
#include "engine/actions/CallFunc.h"

#include <utility>

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(
        [&](CallFunc& action) { return action.initWithFunction(std::move(function)); });
}

bool CallFunc::initWithFunction(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

CallFunc* CallFunc::clone() const {
    return create(function_);
}

void CallFunc::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float t) {
    if (called_ || !function_) {
        return;
    }
    // Set before the call, so an update made from inside the function doesn't call it a second
    // time.
    called_ = true;
    // A copy: the call may stop and drop this action.
    const std::function<void()> function = function_;
    function();
}

}  // namespace engine
