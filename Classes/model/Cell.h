#pragma once

#include <compare>
#include <cstdint>

// A board coordinate. Row 0 is the bottom row as drawn, column 0 the left column; both are
// valid from 0 to 8. Cells order by row, then column, which is the board's row-major order.
struct Cell {
    int32_t row = 0;
    int32_t column = 0;

    constexpr Cell() = default;
    constexpr Cell(int32_t cellRow, int32_t cellColumn) : row(cellRow), column(cellColumn) {}

    friend constexpr bool operator==(const Cell&, const Cell&) = default;
    friend constexpr auto operator<=>(const Cell&, const Cell&) = default;
};
