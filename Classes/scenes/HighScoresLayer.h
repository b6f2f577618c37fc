#pragma once

#include "engine/Layer.h"
#include "engine/SceneFileNodeLoadedListener.h"

namespace engine {
class Scene;
}

// A screen class the scene files know but nothing opens yet: a plain layer from its file.
class HighScoresLayer : public engine::Layer, public engine::SceneFileNodeLoadedListener {
  public:
    // The "HighScoresLayer" scene file's scene.
    static engine::Scene* scene();
    static HighScoresLayer* create();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override {}
};
