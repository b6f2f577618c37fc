/*
 * Holds the board that a turn state works on and hands the turn over by setting the next state on
 * that board; without a board the hand-over does nothing.
 */
#include "state/BoardState.h"

#include "engine/base/Log.h"
#include "sprites/BoardSprite.h"

bool BoardState::init(BoardSprite* board) {
    spriteBoard = board;
    return true;
}

void BoardState::update(float dt) {
    if (spriteBoard == nullptr) {
        engine::logAssertion("Classes/state/BoardState", "update", 27, "spriteBoard != nullptr");
    }
}

void BoardState::nextState(BoardState* next) {
    if (spriteBoard != nullptr) {
        spriteBoard->setState(next);
    }
}

void BoardState::logState() const {
    engine::log("GAME: %s", getName().c_str());
}
