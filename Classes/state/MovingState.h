#pragma once

#include "engine/base/RefPtr.h"
#include "model/Cell.h"
#include "sprites/BallSprite.h"
#include "state/BoardState.h"

// One move: books it in the model, sends the selected ball along its path and, when it arrives,
// lets lines explode or the announced balls grow. Touches are ignored meanwhile.
class MovingState : public BoardState {
  public:
    // Seconds per path cell; the source cell counts, so the ball waits one step first.
    static constexpr float kSecondsPerCell = 0.05f;

    static MovingState* create(BoardSprite* board);

    std::string getName() const override { return "MOVING"; }
    bool init(BoardSprite* board) override;
    void update(float dt) override;

    virtual Cell getTargetCell() const { return targetCell; }
    virtual void setTargetCell(Cell cell) { targetCell = cell; }

    void move();
    // The travel has ended on screen: the ball arrives (a watched game's feeder is told instead
    // and calls arrive() when the record says).
    void moveDone(BallSprite* ball);
    // The ball that has ended its travel arrives: its lines explode or the announced balls grow.
    void arrive();
    bool hasReachedTarget() const { return arrivingBall != nullptr; }

    // Whether the ball is on its way; then finishTravel puts it at its target at once and runs
    // the arrival (the board is about to be rebuilt and would cut the travel off).
    bool isTravelling() const { return travellingBall != nullptr; }
    BallSprite* getTravellingBall() const override { return travellingBall; }
    void finishTravel() override;

  private:
    Cell targetCell{-1, -1};
    BallSprite* travellingBall = nullptr;  // a child of the board while it travels
    // At its target on screen, waiting to arrive; kept, as a line may take it off the board
    // meanwhile.
    engine::RefPtr<BallSprite> arrivingBall;
    void arrive(BallSprite* ball);
};
