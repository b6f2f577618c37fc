#pragma once

#include <string>

#include "model/Replay.h"
#include "model/ReplayCheck.h"

// What checking a replay file says, in the lines `sorvel --verify` prints: the mode, the score
// reached and the recorded one, whether the game ended as recorded, the hints, and the verdict.
// The desktop prints it and the browser page asks for it, so both say the same of a file.
struct ReplayReport {
    bool valid = false;
    std::string text;
};

// Reads the file at `path` as named (not looked up in the game's folders), refusing one over
// the replay size limit, and plays it through `check`. A file that cannot be read or is no
// replay gives a refused report saying so.
ReplayReport verifyReplayFile(const std::string& path,
                              ReplayVerdict (*check)(const Replay&) = checkReplay);
