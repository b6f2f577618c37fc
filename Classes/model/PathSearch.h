#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "model/Cell.h"
#include "model/Game.h"

// One breadth-first labelling of a board's empty cells from a start cell, held in fixed-size
// storage, and what findPath makes of it: the printed distance table and the shortest route.
class PathSearch {
  public:
    // Nine rows of nine "%3d" distances, each row ended by a newline.
    static constexpr int kTableLength = Game::kBoardSize * (Game::kBoardSize * 3 + 1);

    // `from` must be on the board; it need not be empty.
    PathSearch(const Game& game, const Cell& from);

    // Steps from the start to a cell on the board; -1 when it holds a ball or cannot be reached.
    int distanceTo(const Cell& cell) const;
    // Writes the distance table to `stream` in one call.
    void writeTable(std::FILE* stream) const;
    // The route from the start to `to`, both included, preferring at each step back the
    // neighbour one row down, one column left, one row up, one column right; empty when `to`
    // cannot be reached.
    std::vector<Cell> routeTo(const Cell& to) const;

  private:
    // The board with a frame of blocked cells around it, so a step never needs a bounds check.
    static constexpr int kStride = Game::kBoardSize + 2;
    static constexpr int kFramedCount = kStride * kStride;
    static constexpr int8_t kBlocked = -2;
    static constexpr int8_t kUnreached = -1;
    // Down, left, up, right on screen: the order that picks one of the shortest routes.
    static constexpr int kStepOffsets[4] = {-kStride, -1, kStride, 1};

    static constexpr int framedIndex(const Cell& cell) {
        return (cell.row + 1) * kStride + cell.column + 1;
    }
    static Cell cellAt(int framed) { return Cell(framed / kStride - 1, framed % kStride - 1); }

    static const std::array<int8_t, kFramedCount> kStartingSteps;
    static const std::array<uint8_t, kFramedCount> kBoardIndex;

    // Steps from the start; kUnreached also for a ball other than the start, kBlocked for the
    // frame.
    int8_t steps_[kFramedCount];
};
