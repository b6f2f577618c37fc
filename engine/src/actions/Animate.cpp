/*
 * Plays an animation's sprite frames on a node as progress runs from 0 to 1. Init takes the length
 * from the animation, startWithTarget forgets which frame was shown, and update turns progress
 * into a position counted across all loops. The node is touched only when that position changes.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Animation.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return createAutoreleased<Animate>(
        [&](Animate& animate) { return animate.initWithAnimation(animation); });
}

bool Animate::initWithAnimation(Animation* animation) {
    if (animation == nullptr) {
        logError("Animate: null animation refused");
        return false;
    }
    animation_ = animation;
    return ActionInterval::initWithDuration(animation->getDuration());
}

Animate::~Animate() = default;

Animate* Animate::clone() const {
    return create(animation_);
}

Animate* Animate::reverse() const {
    // The new list holds the same frame pointers back to front; the source animation stays
    // unchanged.
    std::vector<SpriteFrame*> frames(animation_->getFrames().raw().rbegin(),
                                     animation_->getFrames().raw().rend());
    return create(Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(),
                                                    animation_->getLoops()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No real index is -1, so the first update after a start sets a frame.
    shownIndex_ = -1;
}

void Animate::update(float t) {
    Node* target = getTarget();
    const auto& frames = animation_->getFrames();
    const long count = static_cast<long>(frames.size() * animation_->getLoops());
    if (target == nullptr || count == 0) {
        return;
    }
    // A frame boundary that lands on a frame of the clock shows the new frame there; the small
    // allowance keeps float noise from holding the old one a frame longer.
    long index = count - 1;
    if (t < 1.0f) {
        // With 4 frames and 2 loops, t = 0.6 gives floor(4.8) = 4, which the modulo below turns
        // into frame 0 of the second round.
        index = std::clamp(static_cast<long>(std::floor(t * count + 1e-4)), 0L, count - 1);
    }
    if (index != shownIndex_) {
        shownIndex_ = index;
        target->setDisplayFrame(frames[static_cast<std::size_t>(index) % frames.size()]);
    }
}

}  // namespace engine
