#pragma once

#include <string>

#include "model/GameEnd.h"
#include "model/GameMode.h"
#include "model/Replay.h"

// What playing a replay again through the turn engine gave.
struct ReplayVerdict {
    bool valid = false;  // every step was legal and the game came out as recorded
    std::string fault;   // why not, for a person
    GameMode mode = MoveMode;
    int score = 0;  // the score the game reached when played again
    GameEnd end = GameEnd::NotOver;
    bool endedAsRecorded = false;  // same end, same score, same board
};

// Plays the replay headlessly, from its random state, and compares the outcome with the record.
// The random generator is left where the game left it.
ReplayVerdict checkReplay(const Replay& replay);
