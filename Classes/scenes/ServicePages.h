#pragma once

#include <string>
#include <vector>

#include "model/GameMode.h"

// What the game-service screens show, one page a mode, filled by the service that keeps it.

struct LeaderboardEntry {
    std::string name;
    long score = 0;
    std::string date;
    bool newest = false;  // the entry made last, highlighted
    std::string replay;   // the game's replay file, "" for none
    int hints = 0;        // hints the game was played with
};

// A mode's ten best, best first.
struct LeaderboardPage {
    GameMode mode = MoveMode;
    std::vector<LeaderboardEntry> entries;
};

struct AchievementEntry {
    GameMode mode = MoveMode;
    int tier = 1;       // 1 to 5 within its mode: which medal it wears
    std::string title;  // "Good mover"
    std::string goal;   // "Finish 10 games in the move mode"
    int progress = 0;   // toward target, never above it
    int target = 1;
    std::string unit;  // "games", "points"
    bool unlocked = false;
};
