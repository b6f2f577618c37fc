#pragma once

#include <bit>
#include <cstdint>

#include "model/Cell.h"

// A set of board cells as one 128-bit word: ten bits a row, row 0 in the lowest bits. The tenth
// bit of every row is never a cell, so a set shifted one column sideways cannot wrap into the
// next row once it is masked with a set of cells again.
namespace board_mask {

__extension__ typedef unsigned __int128 Mask;

// Cells a row and a column.
constexpr int kBoardSize = 9;
constexpr int kRowBits = 10;
constexpr int kUsedBits = kBoardSize * kRowBits;

constexpr int bitIndex(int row, int column) {
    return row * kRowBits + column;
}
constexpr int bitIndex(const Cell& cell) {
    return bitIndex(cell.row, cell.column);
}
constexpr Cell cellAt(int bit) {
    return Cell(bit / kRowBits, bit % kRowBits);
}
constexpr Mask bitOf(int bit) {
    return Mask{1} << bit;
}
// False for an index outside the word, so a step off the bottom row needs no test of its own.
constexpr bool has(Mask mask, int bit) {
    return bit >= 0 && bit < 128 && ((mask >> bit) & 1) != 0;
}

// Every cell of the board.
inline constexpr Mask kAllCells = [] {
    Mask all = 0;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            all |= bitOf(bitIndex(row, column));
        }
    }
    return all;
}();

constexpr int count(Mask mask) {
    return std::popcount(static_cast<uint64_t>(mask)) +
           std::popcount(static_cast<uint64_t>(mask >> 64));
}

// The cells one step up, down, left or right of any cell of `cells` (not masked to the board).
constexpr Mask neighbours(Mask cells) {
    return cells << 1 | cells >> 1 | cells << kRowBits | cells >> kRowBits;
}

// Calls visit(bit) for each set bit, lowest first.
template <typename Visit>
inline void forEachBit(Mask mask, Visit visit) {
    for (auto word = static_cast<uint64_t>(mask); word != 0; word &= word - 1) {
        visit(std::countr_zero(word));
    }
    for (auto word = static_cast<uint64_t>(mask >> 64); word != 0; word &= word - 1) {
        visit(64 + std::countr_zero(word));
    }
}

}  // namespace board_mask
