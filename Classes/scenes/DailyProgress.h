#pragma once

#include <optional>

#include "engine/base/RefPtr.h"
#include "model/DailyChallenge.h"
#include "model/Game.h"
#include "model/Replay.h"

// A daily challenge's game outlives the player leaving it, the program going to the background
// or being stopped: it is kept as its replay so far after every turn, and played again to go on
// where it was, with the same balls still to come as for everyone else that day.
namespace daily_progress {

struct Resumed {
    DailyChallenge challenge;
    engine::RefPtr<Game> game;
    Replay soFar;
};

// The mode's kept game, played again; nothing when none is kept. One that no longer holds (a
// damaged or foreign file, a game that has ended, a day over a year back) is dropped with a
// log line.
std::optional<Resumed> open(GameMode mode, int64_t today);

}  // namespace daily_progress
