/*
 * Eases an inner action with a cubic curve that shoots past 1 and then settles back on it.
 */
#include "engine/actions/EaseBackOut.h"

#include "engine/actions/EaseBackIn.h"

namespace engine {
namespace {
constexpr float kOvershoot = 1.70158f;
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return createAutoreleased<EaseBackOut>(
        [&](EaseBackOut& ease) { return ease.initWithAction(action); });
}

EaseBackOut* EaseBackOut::clone() const {
    return create(getInnerAction()->clone());
}

ActionEase* EaseBackOut::reverse() const {
    ActionInterval* back = getInnerAction()->reverse();
    return back != nullptr ? EaseBackIn::create(back) : nullptr;
}

float EaseBackOut::ease(float t) const {
    const float u = t - 1.0f;
    // This is EaseBackIn's curve turned around, 1 - in(1 - t): at t = 0.5, u is -0.5 and the
    // result about 1.088.
    return u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 1.0f;
}

}  // namespace engine
