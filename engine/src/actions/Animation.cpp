/*
 * Holds an ordered list of sprite frames with a delay per frame and a loop count, from which the
 * playing time is worked out on demand.
 */
#include "engine/actions/Animation.h"

#include "engine/base/Log.h"
#include "engine/media/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    if (animation == nullptr) {
        return nullptr;
    }
    // Null entries are logged and dropped, so the result can have fewer frames and a shorter
    // duration than the list suggests.
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        logError("Animation::addSpriteFrame: null frame skipped");
        return;
    }
    frames_.pushBack(frame);
}

bool Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture* texture = TextureCache::getInstance()->addImage(filename);
    // A failed texture load and a failed frame creation share one error path, which leaves the
    // list unchanged.
    SpriteFrame* frame = texture != nullptr ? SpriteFrame::createWithTexture(texture) : nullptr;
    if (frame == nullptr) {
        logError("Animation::addSpriteFrameWithFile: no frame from %s", filename.c_str());
        return false;
    }
    frames_.pushBack(frame);
    return true;
}

float Animation::getDuration() const {
    // Three frames at 0.2 with 2 loops last 1.2.
    return static_cast<float>(frames_.size()) * delayPerUnit_ * static_cast<float>(loops_);
}

}  // namespace engine
