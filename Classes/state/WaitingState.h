#pragma once

#include "model/Cell.h"
#include "state/BoardState.h"

// Between moves: touches select a ball or pick the cell it is to travel to, and undo happens
// here.
class WaitingState : public BoardState {
  public:
    static WaitingState* create(BoardSprite* board);

    std::string getName() const override { return "WAIT"; }
    void update(float dt) override;
    void handleInput(const engine::Point& location) override;

    void processTouch(const Cell& cell);
    // Back to the position before the last move (or the one the board was given).
    void undo() override;

    // The board view's maker of waiting states.
    static TurnState* make(BoardSprite* board) { return create(board); }
};
