#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TextNode.h"
#include "model/Game.h"
#include "scenes/GameLayer.h"
#include "scenes/ResultLayer.h"
#include "sprites/BoardSprite.h"
#include "state/BoardState.h"
#include "support/GameFlowFixture.h"

namespace sorvel::test {

// The game screen read from its scene file, opened over the menu the way the menu opens it.
class GameScreenFlow : public GameFlowFixture {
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

    engine::Point worldOf(BoardSprite* board, const Cell& cell) const {
        return board->getSpriteBoard()->convertToWorldSpace(board->convertCellToPoint(cell));
    }
    // A finger on the cell's centre, delivered in the next frame.
    void tapCell(GameLayer* layer, const Cell& cell) {
        tapAt(worldOf(layer->getBoard(), cell));
        runFrames(1);
    }

    // One move by taps: the first ball that can reach an empty cell goes to the first such
    // cell, counted from the far corner. False when no ball can move.
    bool playOneMove(GameLayer* layer) {
        BoardSprite* board = layer->getBoard();
        Game* game = layer->getGame();
        for (int from = 0; from < 81; ++from) {
            const Cell source(from / 9, from % 9);
            if (game->isEmpty(source)) {
                continue;
            }
            for (int to = 80; to >= 0; --to) {
                const Cell target(to / 9, to % 9);
                if (!game->isEmpty(target) || game->findPath(source, target).empty()) {
                    continue;
                }
                tapAt(worldOf(board, source));
                runFrames(1);
                tapAt(worldOf(board, target));
                runFrames(1);
                return true;
            }
        }
        return false;
    }

    // Plays by taps until the result screen is up; the number of moves made.
    int playToTheEnd(GameLayer* layer, int maxMoves = 400) {
        int moves = 0;
        while (screenAs<ResultLayer>() == nullptr && moves < maxMoves) {
            if (screenAs<GameLayer>() == layer &&
                layer->getBoard()->getState()->getName() == "WAIT" && playOneMove(layer)) {
                ++moves;
            }
            advance(0.5);
        }
        return moves;
    }

    static std::string textOf(engine::Node* node) {
        auto* text = dynamic_cast<engine::TextNode*>(node);
        return text != nullptr ? text->getString() : "?";
    }
};

}  // namespace sorvel::test
