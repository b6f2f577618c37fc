/*
 * Turns a touch into a selected ball or the start of a move, and takes moves back on request.
 * handleInput converts the touch to a cell and processTouch decides by what the cell holds; an
 * empty cell with a ball selected hands the board over to a MovingState. undo rolls the model back
 * first and then rebuilds the view from it.
 */
#include "state/WaitingState.h"

#include "engine/base/Log.h"
#include "engine/ui/Sprite.h"
#include "model/Game.h"
#include "services/AdsManager.h"
#include "sprites/BoardSprite.h"
#include "sprites/GameScreen.h"
#include "state/MovingState.h"

WaitingState* WaitingState::create(BoardSprite* board) {
    return engine::createAutoreleased<WaitingState>(
        [board](WaitingState& state) { return state.init(board); });
}

void WaitingState::update(float dt) {
    BoardState::update(dt);
}

void WaitingState::handleInput(const engine::Point& location) {
    engine::log("GAME: TOUCH POINT %.1f, %.1f", location.x, location.y);
    if (getDone()) {
        engine::log("GAME: CURRENTLY, THIS STATE HAS DONE");
    }
    BoardSprite* board = getSpriteBoard();
    if (board == nullptr) {
        return;
    }
    engine::Sprite* image = board->getSpriteBoard();
    // Two coordinate spaces are in play: the image's box is tested in the board's space, while the
    // cell is worked out from a point in the image's own space.
    if (!image->getBoundingBox().containsPoint(board->convertToNodeSpace(location))) {
        engine::log("GAME: TOUCH OUTSIDE THE BOARD");
        return;
    }
    processTouch(board->convertPointToCell(image->convertToNodeSpace(location)));
}

void WaitingState::processTouch(const Cell& cell) {
    BoardSprite* board = getSpriteBoard();
    Game* game = board != nullptr ? board->getGame() : nullptr;
    if (game == nullptr) {
        return;
    }
    if (!game->isValid(cell)) {
        engine::log("Invalid cell! Ignore!!!");
        return;
    }
    if (game->isEmpty(cell)) {
        if (board->getSelectedBall() != nullptr) {
            MovingState* moving = MovingState::create(board);
            moving->setTargetCell(cell);
            // The new state takes over before move() runs, since a move without a path puts the
            // board back to waiting and must have the last word.
            nextState(moving);
            moving->move();
            setDone(true);
        }
        return;
    }
    // Touching a ball that cannot move clears the selection instead of keeping the earlier one.
    board->select(game->isMovable(cell) ? board->getBall(cell) : nullptr);
}

void WaitingState::undo() {
    BoardSprite* board = getSpriteBoard();
    Game* game = board != nullptr ? board->getGame() : nullptr;
    Game* backup = board != nullptr ? board->getBackup() : nullptr;
    if (game == nullptr || backup == nullptr) {
        return;
    }
    GameScreen* layer = board->getGameLayer();
    board->pause();
    // The selection goes before the reload, so it cannot refer to a ball of the position being
    // left.
    board->setSelectedBall(nullptr);
    // The rules say whether undo stays available (the clock is never given back).
    if (!board->getTurnEngine().undo(*backup) && layer != nullptr) {
        layer->setUndoEnabled(false);
    }
    board->reloadBoard();
    board->turnSettled();
    board->start();
    if (layer != nullptr) {
        layer->updateScore();
        layer->updateCounter();
    }
    AdsManager::getInstance()->showInterstitialAd();
}
