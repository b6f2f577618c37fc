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
    // The cells a number of steps from the start, rows 0 to 5 in `low` and rows 6 to 8 in
    // `high` (bit 0 of `high` is row 6's first column).
    struct Level {
        uint64_t low;
        uint64_t high;
    };

    bool levelHas(int steps, int bit) const;

    // Level k holds the cells k steps away; the levels after the last one reached are never
    // written, and the walk back reads only levels below the target's distance.
    std::array<Level, board_mask::kBoardSize * board_mask::kBoardSize> levels_;
    // The printed table, written as the levels are found; it also keeps each cell's distance.
    std::array<char, kTableLength> table_;
};
