#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "model/GameMode.h"

// One day's challenge of a mode: everyone who plays it that UTC day gets the same balls. A game
// keeps the challenge it started with, even when midnight passes while it is played.
struct DailyChallenge {
    GameMode mode = MoveMode;
    int64_t day = 0;  // days since 1970-01-01, UTC

    // The challenge of the mode on the day the clock says it is now (UTC).
    static DailyChallenge today(GameMode mode);
    // What "now" is for today(): the wall clock unless a test set another (null for the wall
    // clock again).
    static void setClock(std::time_t (*now)());
    // The mode's challenge whose balls come from `seed`, among the days from `latestDay` back
    // a year (a game kept since then is still that day's); nothing for any other seed.
    static std::optional<DailyChallenge> ofSeed(GameMode mode, uint64_t seed, int64_t latestDay);

    // The random state its balls are drawn from.
    uint64_t seed() const;
    // The day as "dd/mm/yyyy", the game's date form (Languages::formatDate writes it the
    // player's way).
    std::string dateText() const;

    friend bool operator==(const DailyChallenge&, const DailyChallenge&) = default;
};
