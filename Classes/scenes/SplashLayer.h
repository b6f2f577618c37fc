#pragma once

#include "scenes/BaseLayer.h"

// The first screen: shown for one second after it has entered, then replaced by the main menu at
// once. It stretches its background and scales its content like every screen, but does not
// slide.
class SplashLayer : public BaseLayer {
  public:
    // The "SplashLayer" scene file's scene.
    static engine::Scene* scene();
    static SplashLayer* create();

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    void onEnterTransitionDidFinish() override;

    void goMenuScreen();
};
