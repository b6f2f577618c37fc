#pragma once

// Someone other than the player drives the board: a recorded game being watched. The board then
// shows the steps it is fed and, when an animation has run, tells the feeder instead of asking
// the turn engine for the next step itself; it runs no clock of its own, takes no touches or
// keys, shows no hint and saves nothing.
class BoardFeeder {
  public:
    virtual ~BoardFeeder() = default;

    // The travelling ball has reached its target on screen.
    virtual void travelShown() = 0;
    // The growth's animation has run.
    virtual void growthShown(unsigned growthId) = 0;
};
