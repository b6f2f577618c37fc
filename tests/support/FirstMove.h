#pragma once

#include <cstddef>
#include <optional>

#include "model/Cell.h"
#include "model/Game.h"

namespace sorvel::test {

struct BoardMove {
    Cell from;
    Cell to;
};

// The move the flow tests make: the first ball (in reading order) that can reach an empty cell
// goes to the first such cell counted from the far corner, along a path of at least `minSteps`
// cells. None when no ball can move that far.
inline std::optional<BoardMove> firstMove(Game* game, std::size_t minSteps = 1) {
    for (int from = 0; from < 81; ++from) {
        const Cell source(from / 9, from % 9);
        if (game->isEmpty(source)) {
            continue;
        }
        for (int to = 80; to >= 0; --to) {
            const Cell target(to / 9, to % 9);
            if (game->isEmpty(target) && game->findPath(source, target).size() >= minSteps) {
                return BoardMove{source, target};
            }
        }
    }
    return std::nullopt;
}

}  // namespace sorvel::test
