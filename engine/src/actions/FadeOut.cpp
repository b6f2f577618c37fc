/*
 * Fades a node to opacity 0 over the given duration; its reverse is a FadeIn of the same length.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(
        [&](FadeOut& action) { return action.initWithDuration(duration, 0); });
}

FadeOut* FadeOut::clone() const {
    return create(getDuration());
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

}  // namespace engine
