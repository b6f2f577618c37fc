#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "sprites/TurnState.h"

class BoardSprite;

// One state of the turn loop on the board view. The board view holds exactly one and passes it
// every touch; a state asks for its successor from inside its own methods (the old state lives
// until the end of the frame, so it may carry on after the hand-over).
class BoardState : public TurnState {
  public:
    ~BoardState() override = default;

    std::string getName() const override = 0;
    virtual bool getDone() const { return done; }
    virtual void setDone(bool flag) { done = flag; }
    virtual BoardSprite* getSpriteBoard() const { return spriteBoard; }
    virtual void setSpriteBoard(BoardSprite* board) { spriteBoard = board; }
    virtual bool init(BoardSprite* board);
    // A per-frame hook that nothing drives.
    virtual void update(float dt);
    // A touch location in screen coordinates; the base ignores it.
    void handleInput(const engine::Point& location) override {}
    // Installs the successor as the board view's current state.
    virtual void nextState(BoardState* next);

    void logState() const;

  protected:
    BoardState() = default;

  private:
    bool done = false;
    BoardSprite* spriteBoard = nullptr;
};
