#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class BallSprite;
class BoardSprite;

// What the board view asks of its current turn state (the states themselves, BoardState and
// its two kinds, build on the board and are made by the game screen's side).
class TurnState : public engine::Ref {
  public:
    ~TurnState() override = default;

    virtual std::string getName() const = 0;
    // A touch location in screen coordinates.
    virtual void handleInput(const engine::Point& location) = 0;
    // Only a state between moves can take a move back.
    virtual void undo() {}
    // The ball of a move on its way, or null; finishTravel puts it at its target at once and
    // runs the arrival (the board is about to be rebuilt and would cut the travel off).
    virtual BallSprite* getTravellingBall() const { return nullptr; }
    virtual void finishTravel() {}
};

// Makes the state that waits for the player's next touch, for a board view.
using WaitingStateMaker = TurnState* (*)(BoardSprite* board);
