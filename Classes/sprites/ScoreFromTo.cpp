#include "sprites/ScoreFromTo.h"

#include "engine/Log.h"
#include "engine/TextNode.h"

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
    const std::string text = engine::formatString(
        "%d", static_cast<int>(static_cast<float>(from) + static_cast<float>(to - from) * t));
    if (auto* label = dynamic_cast<engine::TextNode*>(getTarget())) {
        label->setString(text);
    }
}

ScoreFromTo* ScoreFromTo::clone() const {
    return create(getDuration(), from, to);
}

ScoreFromTo* ScoreFromTo::reverse() const {
    return create(getDuration(), to, from);
}
