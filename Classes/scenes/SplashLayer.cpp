/*
 * Shows the splash screen and hands over to the main menu. Once the enter transition has finished,
 * an action on the layer waits one second and then calls goMenuScreen, which replaces the running
 * scene.
 */
#include "scenes/SplashLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "scenes/MenuLayer.h"
#include "scenes/SceneFileUtils.h"

namespace {
constexpr float kSplashSeconds = 1.0f;
}

engine::Scene* SplashLayer::scene() {
    return SceneFileUtils::sharedUtils()->openScene("SplashLayer");
}

SplashLayer* SplashLayer::create() {
    return engine::createAutoreleased<SplashLayer>();
}

bool SplashLayer::onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) {
    // The base class may bind the member, but its answer is dropped: the caller is told false for
    // every name.
    BaseLayer::onAssignMember(target, memberName, node);
    return false;
}

void SplashLayer::onEnterTransitionDidFinish() {
    // The engine's step only: the splash does not slide in.
    engine::Layer::onEnterTransitionDidFinish();
    engine::log("SplashLayer::onEnterTransitionDidFinish");
    runAction(engine::Sequence::create(engine::DelayTime::create(kSplashSeconds),
                                       engine::CallFunc::create([this] { goMenuScreen(); })));
}

void SplashLayer::goMenuScreen() {
    engine::log("SplashLayer::goMenuScreen");
    // The splash is replaced, not stacked under the menu, so going back does not lead here.
    engine::Director::getInstance()->replaceScene(MenuLayer::scene());
}
