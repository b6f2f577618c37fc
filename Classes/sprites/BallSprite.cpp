/*
 * Shows one ball as a picture child that is animated or replaced while the ball node keeps its
 * place. Building for a colour prepares three animations: the selected loop and the explosion are
 * cloned for each run, while the growth is run as the prepared object itself. The growing and
 * exploding flags decide what may interrupt what: while either is set, a change of selection is
 * only recorded, and the end of a growth acts on it. A caller's callback runs as the last step of
 * an action sequence, and a plain delay of the same length stands in when there is nothing to
 * animate.
 */
#include "sprites/BallSprite.h"

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr float kRingPulseScale = 1.08f;

engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

std::string ballFrameName(int color) {
    return engine::formatString("ball_%d.png", color);
}

// A sequence of the steps that exist: a caller may pass no callback.
engine::Sequence* sequenceOf(std::vector<engine::FiniteTimeAction*> steps) {
    // From {delay, null} only the delay remains. With nothing left the result is null, which the
    // waiting branches of growUp and explode test before running it.
    std::erase(steps, nullptr);
    return steps.empty() ? nullptr : engine::Sequence::create(steps);
}

}  // namespace

BallSprite* BallSprite::create() {
    return engine::createAutoreleased<BallSprite>();
}

BallSprite* BallSprite::create(int color) {
    BallSprite* ball = create();
    if (ball != nullptr) {
        ball->initWithColor(color);
    }
    return ball;
}

BallSprite::~BallSprite() = default;

bool BallSprite::init() {
    if (!Node::init()) {
        return false;
    }
    selected = false;
    small = false;
    growAction = nullptr;
    selectedAction = nullptr;
    explodeAction = nullptr;
    ballImage = nullptr;
    return true;
}

bool BallSprite::initWithColor(int ballColor) {
    // Takes the selection ring away along with the old picture; the selected and small fields keep
    // their values.
    removeAllChildren();
    growing = false;
    exploding = false;
    color = ballColor;

    ballImage = engine::Sprite::createWithSpriteFrameName(ballFrameName(color));
    if (ballImage != nullptr) {
        addChild(ballImage);
    }

    std::vector<engine::SpriteFrame*> frames;
    // Seven frames, so each shows for 0.8 / 7, about 0.114 s; colour 3 uses exp_32.png to
    // exp_38.png.
    for (int i = 2; i <= 8; ++i) {
        frames.push_back(frameNamed(engine::formatString("exp_%d%d.png", color, i)));
    }
    explodeAction = engine::Animate::create(engine::Animation::createWithSpriteFrames(
        frames, kExplodeSeconds / static_cast<float>(frames.size())));
    frames.clear();

    for (int j = 1; j <= 8; ++j) {
        frames.push_back(frameNamed(engine::formatString("sel_%d_%d.png", color, j)));
    }
    selectedAction = engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(
            frames, kSelectedLoopSeconds / static_cast<float>(frames.size()))));

    // The eight selected frames are still in the list, so the growth plays nine at 0.5 / 9, about
    // 0.056 s each, and ends on the plain ball.
    frames.push_back(frameNamed(ballFrameName(color)));
    engine::Animate* growFrames = engine::Animate::create(engine::Animation::createWithSpriteFrames(
        frames, kGrowSeconds / static_cast<float>(frames.size())));
    // Scaling and frames run side by side for the same 0.5 s; a small ball starts from 0.4.
    growAction = engine::Spawn::create(engine::ScaleTo::create(kGrowSeconds, 1.0f), growFrames);
    return true;
}

void BallSprite::setSelected(bool flag) {
    selected = flag;
    // Rebuilding the picture now would cut a growth or an explosion off before its callback;
    // a growth starts the loop itself when it ends.
    if (growing || exploding) {
        return;
    }
    if (ballImage != nullptr) {
        ballImage->stopActionByTag(kSelectedActionTag);
    }
    // The rebuild brings back the plain frame and drops the ring, so switching off needs nothing
    // more.
    initWithColor(color);
    if (flag) {
        runSelectedLoop();
    }
}

void BallSprite::setSmall(bool flag) {
    small = flag;
    if (ballImage != nullptr) {
        ballImage->setScale(flag ? kSmallScale : 1.0f);
    }
}

void BallSprite::growUp(engine::FiniteTimeAction* callback) {
    // The field holds a plain Action, but a sequence takes only finite ones; a null field also
    // ends up null here.
    auto* growth = dynamic_cast<engine::FiniteTimeAction*>(growAction.get());
    engine::Sprite* image = ballImage;
    if (image == nullptr || growth == nullptr || growth->isManaged()) {
        // Nothing to show, but whoever waits for the end of the growth still hears of it.
        if (engine::Sequence* wait =
                sequenceOf({engine::DelayTime::create(kGrowSeconds), callback})) {
            runAction(wait);
        }
        return;
    }
    growing = true;
    // finishGrowth comes before the callback, so an explosion started by the callback finds
    // growing already false and reuses this picture.
    image->runAction(sequenceOf(
        {growth, engine::CallFunc::create([this, image] { finishGrowth(image); }), callback}));
}

void BallSprite::explode(engine::FiniteTimeAction* callback) {
    if (growing && ballImage != nullptr) {
        // The growth goes on unseen to report its end; the explosion gets a picture of its own.
        ballImage->setVisible(false);
        ballImage = engine::Sprite::createWithSpriteFrameName(ballFrameName(color));
        if (ballImage != nullptr) {
            addChild(ballImage);
        }
    }
    // Stays set until initWithColor runs again.
    exploding = true;
    if (ballImage == nullptr || explodeAction == nullptr) {
        if (engine::Sequence* wait =
                sequenceOf({engine::DelayTime::create(kExplodeSeconds), callback})) {
            runAction(wait);
        }
        return;
    }
    // The loop would otherwise keep changing the picture's frames during the explosion.
    ballImage->stopActionByTag(kSelectedActionTag);
    showSelectionRing(false);
    ballImage->setScale(1.0f);
    ballImage->runAction(sequenceOf({explodeAction->clone(), callback}));
}

void BallSprite::finishGrowth(engine::Sprite* grownImage) {
    growing = false;
    // The pictures differ when an explosion replaced the one that was growing.
    if (selected && !exploding && grownImage == ballImage) {
        runSelectedLoop();
    }
}

void BallSprite::runSelectedLoop() {
    if (ballImage == nullptr || selectedAction == nullptr) {
        return;
    }
    // The tag goes on the copy that runs, which is how stopActionByTag finds it later.
    engine::RepeatForever* loop = selectedAction->clone();
    loop->setTag(kSelectedActionTag);
    ballImage->runAction(loop);
    showSelectionRing(true);
}

void BallSprite::showSelectionRing(bool shown) {
    engine::Node* ring = getChildByName(kSelectionRingName);
    if (!shown) {
        if (ring != nullptr) {
            ring->removeFromParent();
        }
        return;
    }
    if (ring != nullptr) {
        return;
    }
    ring = engine::Sprite::createWithSpriteFrameName(kSelectionRingImage);
    if (ring == nullptr) {
        return;
    }
    // Over the ball's edge, so the hop never hides it; it breathes once a second with the hop.
    addChild(ring, 1, kSelectionRingName);
    // Half a second up to 1.08, half a second back to 1.0, repeated.
    ring->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kSelectedLoopSeconds / 2, kRingPulseScale),
                                 engine::ScaleTo::create(kSelectedLoopSeconds / 2, 1.0f))));
}
