#pragma once

#include <cstdint>

#include "model/GameMode.h"
#include "model/Replay.h"

// How the bot chooses its moves.
enum class BotPolicy {
    Hint,    // the hint's move every time
    Random,  // any legal move, evenly: the floor a policy is measured against
};

// One whole game played by the bot, one second of the clock a move, from the random state. A
// game still going after `maxMoves` moves is ended as a player would end it. The random policy
// draws from its own generator (seeded by `choiceSeed`), never from the game's.
Replay playBotGame(GameMode mode, uint64_t randomState, BotPolicy policy, uint32_t choiceSeed,
                   int maxMoves = 2000);
