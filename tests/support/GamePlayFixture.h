#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextNode.h"
#include "model/Game.h"
#include "scenes/GameLayer.h"
#include "scenes/ResultLayer.h"
#include "sprites/BoardSprite.h"
#include "state/BoardState.h"
#include "support/FirstMove.h"
#include "support/GameFlowFixture.h"

namespace sorvel::test {

// The flow harness with a player on the game screen: moves made by taps on the board.
class GamePlayFixture : public GameFlowFixture {
  protected:
    engine::Point worldOf(BoardSprite* board, const Cell& cell) const {
        return board->getSpriteBoard()->convertToWorldSpace(board->convertCellToPoint(cell));
    }

    // One move by taps: the first ball that can reach an empty cell goes to the first such
    // cell, counted from the far corner. False when no ball can move.
    bool playOneMove(GameLayer* layer) {
        BoardSprite* board = layer->getBoard();
        const std::optional<BoardMove> move = firstMove(layer->getGame());
        if (!move) {
            return false;
        }
        tapAt(worldOf(board, move->from));
        runFrames(1);
        tapAt(worldOf(board, move->to));
        runFrames(1);
        return true;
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
