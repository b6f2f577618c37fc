#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "model/Game.h"
#include "scenes/GameLayer.h"
#include "sprites/BoardSprite.h"
#include "support/GamePlayFixture.h"

namespace sorvel::test {

// The game screen read from its scene file, opened over the menu the way the menu opens it.
class GameScreenFlow : public GamePlayFixture {
  protected:
    // Launches, waits for the menu and pushes the game screen with a new game of the mode.
    GameLayer* openGameScreen(GameMode mode) {
        if (!launch()) {
            ADD_FAILURE() << "no launch";
            return nullptr;
        }
        advance(1.0);
        return pushGameScreen(mode);
    }
    GameLayer* pushGameScreen(GameMode mode) {
        Game* game = Game::create(mode);
        game->generateDefault();
        return pushGameScreen(game);
    }
    // The game screen pushed with this game; its entrance slide has ended.
    GameLayer* pushGameScreen(Game* game) {
        engine::Scene* scene = GameLayer::scene();
        auto* layer =
            scene != nullptr ? dynamic_cast<GameLayer*>(scene->getChildren().at(1)) : nullptr;
        if (layer == nullptr) {
            ADD_FAILURE() << "no game screen";
            return nullptr;
        }
        layer->setGame(game);
        director()->pushScene(scene);
        advance(0.4);
        return layer;
    }

    // A finger on the cell's centre, delivered in the next frame.
    void tapCell(GameLayer* layer, const Cell& cell) {
        tapAt(worldOf(layer->getBoard(), cell));
        runFrames(1);
    }
};

}  // namespace sorvel::test
