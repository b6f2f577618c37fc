#pragma once

#include <string>

#include "model/GameEnd.h"
#include "model/GameMode.h"
#include "model/Replay.h"

class Game;

// What playing a replay again through the turn engine gave.
struct ReplayVerdict {
    bool valid = false;  // every step was legal and the game came out as recorded
    std::string fault;   // why not, for a person
    GameMode mode = MoveMode;
    int score = 0;  // the score the game reached when played again
    GameEnd end = GameEnd::NotOver;
    bool endedAsRecorded = false;  // same end, same score, same board
};

// Draws the replay's game into `game` from its random state and plays its steps and its clock up
// to its recorded duration: "" when every step held, else why not (the game stays where the
// fault left it). The random generator is left where the game left it, so a game in progress
// rebuilt this way goes on drawing the balls it would have drawn.
std::string playReplay(const Replay& replay, Game& game);

// Plays the replay headlessly, from its random state, and compares the outcome with the record.
// The random generator is left where the game left it.
ReplayVerdict checkReplay(const Replay& replay);
