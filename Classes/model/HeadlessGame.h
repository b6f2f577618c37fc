#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/Ref.h"
#include "model/Game.h"
#include "model/Replay.h"
#include "model/TurnEngine.h"

// A game played with no view, for the bot and the tests: each move's turn runs to rest the way
// the board runs it, then one second of the clock ticks. Recorded like a game on screen.
class HeadlessGame {
  public:
    // Draws a new game of the mode from the random state (the generator is set to it).
    HeadlessGame(GameMode mode, uint64_t randomState);

    Game& getGame() { return game; }
    const Game& getGame() const { return game; }
    // False (and nothing changed) for a move the rules refuse.
    bool play(const Cell& from, const Cell& to);
    // One second of the clock; none once the game is over (the board's clock stops then).
    void tick() {
        if (!isOver()) {
            engine.tick();
        }
    }
    // The player ends the game from the game screen.
    void end();
    // Plays the hint's move; false when there is none (or the game is over).
    bool playHint();
    bool isOver() const { return game.getGameEnd() != GameEnd::NotOver; }
    // The finished game's replay, once.
    std::optional<Replay> takeReplay() { return engine.takeReplay(); }
    // The replay as it stands, the game going on.
    std::optional<Replay> replaySoFar() const { return engine.recordingSoFar(); }

  private:
    Game game;
    Game backup;
    TurnEngine engine;
};
