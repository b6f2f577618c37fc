#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "model/Replay.h"
#include "sprites/BoardFeeder.h"

class BoardSprite;
class Game;
class MovingState;

// Plays a recorded game on a board view through the same turn states and animations as a game
// played by hand: each step at the game second the record gives it, in the record's order
// between the clock's ticks. The speed is the screen's to apply (the scheduler's time scale, so
// the animations keep their pace with the clock). A step waits
// for the animation before it (the clock standing meanwhile), so nothing is cut short; only an
// animation that never ends is cut, after kMaxWait. A child of the watching screen; the board
// is not owned.
class ReplayPlayer : public engine::Node, public BoardFeeder {
  public:
    static constexpr float kMaxWait = 2.0f;
    static constexpr int kSpeeds[] = {1, 2, 4};

    // The game as the replay starts it: its mode, drawn from its random state (the generator is
    // set to it). Pending release.
    static Game* startOf(const Replay& replay);

    // Feeds the board from now on; the board's game must be startOf(replay).
    static ReplayPlayer* create(BoardSprite* board, Replay replay);

    // The board goes (its screen does): the player lets go of it and plays no more.
    void detach();

    void onEnter() override;
    void update(float dt) override;

    int getSpeed() const { return speed; }
    // One of kSpeeds.
    void setSpeed(int times);
    // The speed after this one, round the list.
    int nextSpeed() const;
    bool isPaused() const { return paused; }
    // Pausing stops the clock and every animation on the board where it is.
    void setPaused(bool pause);
    // The record has run out (or the rules ended the game): nothing more happens.
    bool isFinished() const { return finished; }
    // Called once when the rules end the game or the record runs out.
    void finish();
    // Whether the board came to the recorded end: same end, score and position.
    bool endedAsRecorded() const;
    std::size_t getStepsPlayed() const { return next; }
    const Replay& getReplay() const { return replay; }

    // Runs when the replay comes to its end.
    void setOnFinished(std::function<void()> callback) { onFinished = std::move(callback); }

    void travelShown() override {}
    void growthShown(unsigned growthId) override { shownGrowths.push_back(growthId); }

  private:
    bool initWith(BoardSprite* target, Replay record);
    // Whether the animation the step follows has run.
    bool ready(const ReplayEvent& event) const;
    // Seconds into its game second at which a move should start, so that it lands at the tick
    // when its arrival is recorded in a later second.
    float leadIn(std::size_t moveIndex) const;
    void play(const ReplayEvent& event);
    void tick();
    void freezeBoard(bool freeze);

    BoardSprite* board = nullptr;
    Replay replay;
    std::size_t next = 0;  // the next event to play
    float clock = 0.0f;    // seconds into the current game second
    float waited = 0.0f;   // seconds the next step has waited for an animation
    int speed = 1;
    bool paused = false;
    bool finished = false;
    std::vector<unsigned> shownGrowths;
    engine::RefPtr<MovingState> move;
    std::function<void()> onFinished;
};
