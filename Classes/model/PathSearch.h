#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "model/BoardMask.h"
#include "model/Cell.h"

// One breadth-first labelling of a board's empty cells from a start cell, held as one cell set
// per distance, and what findPath makes of it: the printed distance table and the shortest route.
class PathSearch {
  public:
    // Nine rows of nine "%3d" distances, each row ended by a newline.
    static constexpr int kTableLength = board_mask::kBoardSize * (board_mask::kBoardSize * 3 + 1);

    // Over the `empty` cells of a board; `from` must be on the board, it need not be empty.
    PathSearch(board_mask::Mask empty, const Cell& from);

    // Steps from the start to a cell on the board; -1 when it holds a ball or cannot be reached.
    int distanceTo(const Cell& cell) const;
    // Writes the distance table to `stream` in one call.
    void writeTable(std::FILE* stream) const;
    // The route from the start to `to`, both included, preferring at each step back the
    // neighbour one row down, one column left, one row up, one column right; empty when `to`
    // cannot be reached.
    std::vector<Cell> routeTo(const Cell& to) const;

  private:
    // A step back from any cell, in the mask's layout, lands at most one row away: that much room
    // on each side of the board's bits lets every step read a distance.
    static constexpr int kMargin = board_mask::kRowBits;

    int8_t& stepsAt(int bit) { return steps_[bit + kMargin]; }
    int8_t stepsAt(int bit) const { return steps_[bit + kMargin]; }

    // Steps from the start for each mask bit; -1 for a ball other than the start, a cell walled
    // off, the unused tenth column and the margins.
    std::array<int8_t, board_mask::kUsedBits + 2 * kMargin> steps_;
    // The printed table, written as the levels are found.
    std::array<char, kTableLength> table_;
};
