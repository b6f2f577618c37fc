#pragma once

#include "scenes/BaseLayer.h"

// The main menu. For now a stand-in the splash hands over to: an empty screen of the base, built
// in code.
class MenuLayer : public BaseLayer {
  public:
    static engine::Scene* scene();
    static MenuLayer* create();

    // Nothing to slide yet.
    void onEnterTransitionDidFinish() override { engine::Layer::onEnterTransitionDidFinish(); }
};
