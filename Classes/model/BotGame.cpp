/*
 * Plays a headless game move by move until it is over, the move limit is reached or no move can be
 * made, then hands back its replay.
 */
#include "model/BotGame.h"

#include <random>
#include <vector>

#include "model/HeadlessGame.h"
#include "model/Hint.h"

Replay playBotGame(GameMode mode, uint64_t randomState, BotPolicy policy, uint32_t choiceSeed,
                   int maxMoves) {
    HeadlessGame played(mode, randomState);
    std::mt19937 choices(choiceSeed);
    for (int move = 0; move < maxMoves && !played.isOver(); ++move) {
        bool moved = false;
        if (policy == BotPolicy::Hint) {
            moved = played.playHint();
        } else {
            const std::vector<HintMove> moves = legalMoves(played.getGame());
            if (!moves.empty()) {
                const HintMove& pick =
                    moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(choices)];
                moved = played.play(pick.from, pick.to);
            }
        }
        // Without this stop, a position with no playable move would be retried until the limit.
        if (!moved) {
            break;
        }
    }
    if (!played.isOver()) {
        played.end();
    }
    // An empty Replay stands in when the game yields none.
    return played.takeReplay().value_or(Replay{});
}
