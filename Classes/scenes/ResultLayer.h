#pragma once

#include "scenes/BaseLayer.h"

class GameLayer;

namespace engine {
class Scene;
}

// The result screen after a game. For now it only knows the game screen and the score.
class ResultLayer : public BaseLayer {
  public:
    // The screen is the scene's child at index 1.
    static engine::Scene* scene();
    static ResultLayer* create();

    GameLayer* getGameLayer() const { return gameLayer; }
    void setGameLayer(GameLayer* layer) { gameLayer = layer; }
    int getScore() const { return score; }
    void setScore(int value) { score = value; }

  private:
    GameLayer* gameLayer = nullptr;
    int score = 0;
};
