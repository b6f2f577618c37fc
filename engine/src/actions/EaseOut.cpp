/*
 * Eases an inner action by raising progress to the power 1 / rate, so rates above 1 start fast and
 * slow down.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    // Written as a negation so that NaN is refused along with zero and negative rates.
    if (!(rate > 0.0f)) {
        logError("EaseOut: rate %f refused", rate);
        return nullptr;
    }
    return createAutoreleased<EaseOut>([&](EaseOut& ease) {
        ease.rate_ = rate;
        return ease.initWithAction(action);
    });
}

EaseOut* EaseOut::clone() const {
    return create(getInnerAction()->clone(), rate_);
}

EaseOut* EaseOut::reverse() const {
    ActionInterval* back = getInnerAction()->reverse();
    return back != nullptr ? create(back, 1.0f / rate_) : nullptr;
}

float EaseOut::ease(float t) const {
    // With rate 2, t = 0.25 gives 0.5; the reversed action holds rate 0.5 and so squares t
    // instead.
    return std::pow(t, 1.0f / rate_);
}

}  // namespace engine
