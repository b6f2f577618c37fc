/*
 * Gives the screens their shared layout, slides and navigation. Loading a scene file binds the
 * members, then sizes the background and content and marks the next entrance as the first. Every
 * way out ends in leaveFor or leaveBack, which set the leaving flag, start the slide out and
 * change the scene in a callback once the slide is over. The flag turns down further presses until
 * onEnter clears it. A member the file did not give is logged, and the step goes on without it.
 */
#include "scenes/BaseLayer.h"

#include <memory>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Sprite.h"
#include "scenes/MemberBinding.h"
#include "sprites/ToastSprite.h"
#include "storage/AudioManager.h"
#include "utils/NodeUtils.h"

namespace {

// Both the length of the slides and the delay before their callback, so the scene changes just as
// the movement ends.
constexpr float kSlideSeconds = 0.3f;
// The strip at the bottom of every screen kept free for the banner.
constexpr float kBannerRoom = 52.0f;
// The design width over the width the content was laid out for.
constexpr float kContentScale = 320.0f / 384.0f;

engine::Director* director() {
    return engine::Director::getInstance();
}

// Logs a base member a step needs and the file did not give; the step then does without it.
bool present(engine::Node* member, const char* name, const char* step) {
    if (member == nullptr) {
        engine::logWarning("BaseLayer: no \"%s\" in the scene file; %s goes without it", name,
                           step);
    }
    return member != nullptr;
}

// Holds a scene until the slide's callback has used it, or until the callback is dropped.
struct KeptScene {
    // The scene must not be null; leaveFor checks that first. Copying is deleted because a copy
    // would release the scene a second time without having retained it.
    explicit KeptScene(engine::Scene* s) : scene(s) { scene->retain(); }
    ~KeptScene() { scene->release(); }
    KeptScene(const KeptScene&) = delete;
    KeptScene& operator=(const KeptScene&) = delete;
    engine::Scene* scene;
};

}  // namespace

bool BaseLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    firstEnter = false;
    return true;
}

bool BaseLayer::onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) {
    if (target != this) {
        return false;
    }
    // The chain stops at the first name that binds; false tells the caller that the member was not
    // taken here.
    return bindMember("nodeContent", memberName, node, nodeContent) ||
           bindMember("spriteBackground", memberName, node, spriteBackground) ||
           bindMember("nodeTop", memberName, node, nodeTop) ||
           bindMember("nodeBottom", memberName, node, nodeBottom) ||
           bindMember("nodeCenter", memberName, node, nodeCenter);
}

void BaseLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    const engine::Size window = director()->getWinSize();
    if (present(spriteBackground, "spriteBackground", "the background stretch")) {
        const float height = spriteBackground->getContentSize().height;
        // A background without a picture (its image missing, logged by the reader) has no height
        // to stretch.
        if (height > 0.0f && window.height > height) {
            NodeUtils::setScaledHeightWithConstraint(spriteBackground, window.height);
        }
        // A window wider or taller than the design shows the background carried on beside it.
        spriteBackground->setBackdrop(true);
    }
    if (present(nodeContent, "nodeContent", "the content scale")) {
        NodeUtils::setChildrenScale(nodeContent, kContentScale);
    }
    firstEnter = true;
}

void BaseLayer::onEnter() {
    engine::Layer::onEnter();
    // A screen that slid out under a pushed one is entered again when that one is popped, and
    // would ignore every press if the flag stayed set.
    leaving = false;
    AudioManager::sharedAudioManager()->playEffect(SfxSlideIn);
}

void BaseLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // The flag is read before it is cleared: the first entrance slides forward, each later one
    // backward.
    doEnterAnim(firstEnter, nullptr);
    firstEnter = false;
    showPostedToast();
}

void BaseLayer::showPostedToast() {
    ToastSprite::showPosted(this, toastBottom());
}

float BaseLayer::toastBottom() const {
    return nodeBottom != nullptr
               ? nodeBottom->getPositionY() + NodeUtils::getScaledHeight(nodeBottom)
               : kBannerRoom;
}

void BaseLayer::doEnterAnim(bool forward, engine::FiniteTimeAction* callback) {
    const float width = director()->getWinSize().width;
    const engine::Size content =
        nodeContent != nullptr ? nodeContent->getContentSize() : director()->getWinSize();
    if (present(nodeTop, "nodeTop", "the slide in")) {
        const float height = nodeTop->getContentSize().height;
        // Parked one bar height above its place, then moved down by as much: with a content height
        // of 480 and a bar of 50 it goes from 530 to 480.
        nodeTop->setPositionY(content.height + height);
        nodeTop->runAction(NodeUtils::createMoveByAction(kSlideSeconds, engine::Point(0, -height)));
    }
    if (present(nodeCenter, "nodeCenter", "the slide in")) {
        // With content and window both 320 wide, the panel starts at 480 (forward) or -160
        // (backward), and the move of 320 brings it to 160, the middle.
        nodeCenter->setPositionX((forward ? 1.5f : -0.5f) * content.width);
        nodeCenter->runAction(engine::EaseBackOut::create(
            engine::MoveBy::create(kSlideSeconds, engine::Point(forward ? -width : width, 0))));
    }
    runAfterSlide(callback);
}

void BaseLayer::doExitAnim(bool forward, engine::FiniteTimeAction* callback) {
    const float width = director()->getWinSize().width;
    if (present(nodeTop, "nodeTop", "the slide out")) {
        nodeTop->runAction(NodeUtils::createMoveByAction(
            kSlideSeconds, engine::Point(0, nodeTop->getContentSize().height)));
    }
    if (present(nodeCenter, "nodeCenter", "the slide out")) {
        nodeCenter->runAction(engine::EaseBackIn::create(
            engine::MoveBy::create(kSlideSeconds, engine::Point(forward ? -width : width, 0))));
    }
    runAfterSlide(callback);
}

// Waits on this layer for the length of the slide, then runs the callback; without one, only the
// delay runs.
void BaseLayer::runAfterSlide(engine::FiniteTimeAction* callback) {
    engine::FiniteTimeAction* delay = engine::DelayTime::create(kSlideSeconds);
    engine::Action* action =
        callback != nullptr
            ? static_cast<engine::Action*>(engine::Sequence::create(delay, callback))
            : delay;
    director()->getActionManager()->addAction(action, this, false);
}

void BaseLayer::playPressEffect() {
    AudioManager::sharedAudioManager()->playEffect(SfxButtonPress);
}

bool BaseLayer::goForward(const std::function<engine::Scene*()>& makeScene, bool pressEffect) {
    // Checked before makeScene is called, so a late press neither sounds nor builds a scene that
    // nobody would show.
    if (leaving) {
        return false;
    }
    if (pressEffect) {
        playPressEffect();
    }
    return leaveFor(makeScene ? makeScene() : nullptr, Change::Push);
}

bool BaseLayer::replaceWith(const std::function<engine::Scene*()>& makeScene) {
    if (leaving) {
        return false;
    }
    playPressEffect();
    return leaveFor(makeScene ? makeScene() : nullptr, Change::Replace);
}

bool BaseLayer::goBack(bool pressEffect) {
    return leaveBack(false, pressEffect);
}

void BaseLayer::restartBehind(const std::function<void()>& restart) {
    if (isLeaving()) {
        return;
    }
    playPressEffect();
    if (restart) {
        restart();
    }
    // The press has been heard already, so goBack is told to stay silent.
    goBack(false);
}

bool BaseLayer::goBackToMenu() {
    return leaveBack(true, true);
}

bool BaseLayer::leaveFor(engine::Scene* scene, Change change) {
    if (scene == nullptr) {
        engine::logWarning("BaseLayer: the next screen could not be built; staying here");
        return false;
    }
    // Set only once there is a scene to go to; a failed build leaves the screen open to further
    // presses.
    leaving = true;
    // The callback outlives this call, so it must own the scene. Copies of the lambda share one
    // KeptScene, and the scene is released once, when the last copy goes.
    auto kept = std::make_shared<KeptScene>(scene);
    doExitAnim(true, engine::CallFunc::create([kept, change] {
                   if (change == Change::Push) {
                       director()->pushScene(kept->scene);
                   } else {
                       director()->replaceScene(kept->scene);
                   }
               }));
    return true;
}

bool BaseLayer::leaveBack(bool toRoot, bool pressEffect) {
    if (leaving) {
        return false;
    }
    if (pressEffect) {
        playPressEffect();
    }
    leaving = true;
    // Slides out backward, to the right, matching the screen below, which comes in from the left.
    doExitAnim(false, engine::CallFunc::create([toRoot] {
                   if (toRoot) {
                       director()->popToRootScene();
                   } else {
                       director()->popScene();
                   }
               }));
    return true;
}
