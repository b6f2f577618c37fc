/*
 * Plays a looping frame animation on a sprite. initLogo builds the cycle once and keeps it as a
 * template, and startAnim runs a tagged copy of it, which stopAnim finds by that tag.
 */
#include "sprites/LogoSprite.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"

namespace {
constexpr int kFrames = 10;
constexpr float kFrameSeconds = 0.2f;
}  // namespace

LogoSprite* LogoSprite::create() {
    return engine::createAutoreleased<LogoSprite>([](LogoSprite& logo) { return logo.initLogo(); });
}

LogoSprite::~LogoSprite() = default;

bool LogoSprite::initLogo() {
    engine::Animation* animation = engine::Animation::create();
    if (animation == nullptr) {
        return false;
    }
    for (int i = 1; i <= kFrames; ++i) {
        // A missing frame is logged by the loader and left out of the cycle.
        animation->addSpriteFrameWithFile(engine::formatString("logo_%d.png", i));
    }
    animation->setDelayPerUnit(kFrameSeconds);
    logoAnim = engine::Animate::create(animation);
    // The result rests on this picture alone, since startAnim copes with a cycle that could not be
    // made.
    return initWithFile("logo_1.png");
}

void LogoSprite::startAnim() {
    // Stopping first keeps repeated calls from stacking loops under the same tag.
    stopAnim();
    if (logoAnim == nullptr) {
        return;
    }
    engine::RepeatForever* loop = engine::RepeatForever::create(logoAnim->clone());
    if (loop != nullptr) {
        loop->setTag(kAnimTag);
        runAction(loop);
    }
}

void LogoSprite::stopAnim() {
    stopActionByTag(kAnimTag);
}
