/*
 * Eases an inner action with a cubic curve that first pulls back below 0, then runs up to 1.
 */
#include "engine/actions/EaseBackIn.h"

#include "engine/actions/EaseBackOut.h"

namespace engine {
namespace {
constexpr float kOvershoot = 1.70158f;
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return createAutoreleased<EaseBackIn>(
        [&](EaseBackIn& ease) { return ease.initWithAction(action); });
}

EaseBackIn* EaseBackIn::clone() const {
    return create(getInnerAction()->clone());
}

ActionEase* EaseBackIn::reverse() const {
    ActionInterval* back = getInnerAction()->reverse();
    return back != nullptr ? EaseBackOut::create(back) : nullptr;
}

float EaseBackIn::ease(float t) const {
    // At t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.088; at t = 1 it is exactly the end.
    return t * t * ((kOvershoot + 1.0f) * t - kOvershoot);
}

}  // namespace engine
