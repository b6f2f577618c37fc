#pragma once

#include <optional>
#include <vector>

#include "model/Cell.h"

class Game;

// One recommended move.
struct HintMove {
    Cell from;
    Cell to;
    double value = 0;  // how good the position after it looks; only the order means anything
};

// Weighs every legal move and returns the best: the lines it completes, the lines it prepares,
// the free space left, and what the announced balls do when they grow (an announced cell the
// ball takes sends its ball somewhere random, so it is left out of the count). Nothing when no
// ball can move or the game is over. Draws no random number: asking changes nothing.
std::optional<HintMove> findHint(const Game& game);

// Every move the rules allow now: each ball to each empty cell it can reach (value 0).
std::vector<HintMove> legalMoves(const Game& game);
