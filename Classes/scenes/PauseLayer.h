#pragma once

#include "scenes/BaseLayer.h"

class GameLayer;

namespace engine {
class Scene;
}

// The pause dialog over the game screen. For now it only knows the game screen it pauses.
class PauseLayer : public BaseLayer {
  public:
    // The screen is the scene's child at index 1.
    static engine::Scene* scene();
    static PauseLayer* create();

    GameLayer* getGameLayer() const { return gameLayer; }
    void setGameLayer(GameLayer* layer) { gameLayer = layer; }

  private:
    GameLayer* gameLayer = nullptr;
};
