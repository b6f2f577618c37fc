#include "sprites/ScoreFromTo.h"

#include <climits>

#include "engine/base/Log.h"
#include "engine/ui/TextNode.h"
#include "utils/Languages.h"

namespace {

// Toward zero, held to the int range (INT_MAX itself rounds up to 2^31 as a float).
int truncatedToInt(float value) {
    if (value >= 2147483648.0f) {
        return INT_MAX;
    }
    if (value < -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace

ScoreFromTo* ScoreFromTo::create(float duration, int from, int to) {
    return engine::createAutoreleased<ScoreFromTo>(
        [&](ScoreFromTo& action) { return action.initWithDuration(duration, from, to); });
}

bool ScoreFromTo::initWithDuration(float duration, int fromValue, int toValue) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    to = toValue;
    from = fromValue;
    return true;
}

void ScoreFromTo::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
}

void ScoreFromTo::update(float t) {
    auto* label = dynamic_cast<engine::TextNode*>(getTarget());
    if (label == nullptr) {
        return;
    }
    // All in float: the difference of two ints need not be an int, nor the float an int.
    const float value =
        static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    label->setString(Languages::formatNumber(truncatedToInt(value)));
}

ScoreFromTo* ScoreFromTo::clone() const {
    return create(getDuration(), from, to);
}

ScoreFromTo* ScoreFromTo::reverse() const {
    return create(getDuration(), to, from);
}
