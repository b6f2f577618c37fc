#pragma once

#include <array>
#include <optional>

class Game;

// Slot 0 holds the position the player last saw. The game screen writes it whenever the player
// could stop looking: the screen leaves the stage, the program goes to the background or quits.
// A restarted game leaves the old game's save in place until the new one has changed: a restart
// alone never throws the old game away.
class AutoSave {
  public:
    // `fresh` is the game a restart has just set up.
    void restarted(const Game* fresh);
    // Writes the game to its mode's slot 0; false when it did not (no game, or an untouched
    // restart).
    bool write(Game* game);

  private:
    struct Position {
        std::array<int, 81> cells{};
        int score = 0;
        bool operator==(const Position&) const = default;
    };
    static Position positionOf(const Game* game);

    std::optional<Position> untouchedRestart;
};
