// Lines and scoring: runs of equal balls along rows, columns and both diagonals, and the masks of
// equal neighbours the whole-board scan reads them from.
#include <algorithm>
#include <vector>

#include "model/BoardMask.h"
#include "model/Game.h"

namespace {

using board_mask::Mask;

struct Direction {
    int rowStep;
    int columnStep;
};

// Horizontal, vertical, main diagonal, sub-diagonal: the order of lines that start at one cell.
constexpr Direction kLineDirections[] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};

// The distance between neighbours along a direction in a board mask.
constexpr int maskShift(Direction direction) {
    return direction.rowStep * board_mask::kRowBits + direction.columnStep;
}

constexpr bool onBoard(int row, int column) {
    return row >= 0 && row < Game::kBoardSize && column >= 0 && column < Game::kBoardSize;
}

// Whether the cell and its next neighbour along the direction hold the same ball.
bool holdsSameAsNext(const int* grid, int row, int column, Direction direction) {
    const int nextRow = row + direction.rowStep;
    const int nextColumn = column + direction.columnStep;
    if (!onBoard(nextRow, nextColumn)) {
        return false;
    }
    // The raw value, not the colour bits: only balls stored alike make a line.
    const int value = grid[row * Game::kBoardSize + column];
    return value > 0 && grid[nextRow * Game::kBoardSize + nextColumn] == value;
}

// The board line (row, column or diagonal) through a cell along a direction: the cell's index
// in the board array, the index step between neighbours on the line, and how many cells the line
// has before and after the cell.
struct LineSpan {
    int index;
    int stride;
    int before;
    int after;
};

constexpr LineSpan spanThrough(int row, int column, Direction direction) {
    const auto [rowStep, columnStep] = direction;
    LineSpan span{row * Game::kBoardSize + column, rowStep * Game::kBoardSize + columnStep, 0, 0};
    while (onBoard(row - (span.before + 1) * rowStep, column - (span.before + 1) * columnStep)) {
        ++span.before;
    }
    while (onBoard(row + (span.after + 1) * rowStep, column + (span.after + 1) * columnStep)) {
        ++span.after;
    }
    return span;
}

// A maximal run of equal stored values: the index of its first cell (lowest row, for a row its
// leftmost cell) and its length, 0 through an empty cell.
struct Run {
    int index;
    int length;
};

Run runThrough(const int* grid, const LineSpan& span) {
    const int value = grid[span.index];
    if (value <= 0) {
        return {span.index, 0};
    }
    int before = 0;
    while (before < span.before && grid[span.index - (before + 1) * span.stride] == value) {
        ++before;
    }
    int after = 0;
    while (after < span.after && grid[span.index + (after + 1) * span.stride] == value) {
        ++after;
    }
    return {span.index - before * span.stride, before + after + 1};
}

std::vector<Cell> cellsOf(const Run& run, int stride) {
    std::vector<Cell> cells;
    cells.reserve(static_cast<std::size_t>(run.length));
    for (int k = 0, index = run.index; k < run.length; ++k, index += stride) {
        cells.emplace_back(index / Game::kBoardSize, index % Game::kBoardSize);
    }
    return cells;
}

std::vector<Cell> lineThrough(const int* grid, const Cell& cell, Direction direction) {
    if (!onBoard(cell.row, cell.column)) {
        return {};
    }
    const LineSpan span = spanThrough(cell.row, cell.column, direction);
    return cellsOf(runThrough(grid, span), span.stride);
}

// The first cells of the runs of five or more along one direction, from the cells equal to
// their next neighbour: four such cells in a row, the first of them not preceded by an equal
// one. The shift is a constant, which keeps the 128-bit shifts to a couple of instructions.
template <int kShift>
constexpr Mask runStarts(Mask same) {
    const Mask three = same & same >> kShift;
    const Mask five = three & three >> 2 * kShift;
    return five & ~(same << kShift);
}

}  // namespace

Game::CellMasks Game::masksOf(const int* cells) {
    CellMasks built;
    built.empty = 0;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const Mask cell = board_mask::bitOf(board_mask::bitIndex(row, column));
            if (cells[indexOf(row, column)] == 0) {
                built.empty |= cell;
            }
            for (int direction = 0; direction < 4; ++direction) {
                if (holdsSameAsNext(cells, row, column, kLineDirections[direction])) {
                    built.sameAsNext[direction] |= cell;
                }
            }
        }
    }
    return built;
}

// A cell's value takes part in two pairs along each direction: with its next neighbour and with
// its previous one.
void Game::refreshLineNeighbours(const int* cells, CellMasks& masks, int row, int column) {
    for (int direction = 0; direction < 4; ++direction) {
        const Direction step = kLineDirections[direction];
        for (const auto& [pairRow, pairColumn] :
             {Cell(row, column), Cell(row - step.rowStep, column - step.columnStep)}) {
            if (!onBoard(pairRow, pairColumn)) {
                continue;
            }
            const Mask cell = board_mask::bitOf(board_mask::bitIndex(pairRow, pairColumn));
            Mask& same = masks.sameAsNext[direction];
            same = holdsSameAsNext(cells, pairRow, pairColumn, step) ? same | cell : same & ~cell;
        }
    }
}

std::vector<Cell> Game::getHorizontalLine(const Cell& cell) const {
    return lineThrough(grid, cell, kLineDirections[0]);
}

std::vector<Cell> Game::getVerticalLine(const Cell& cell) const {
    return lineThrough(grid, cell, kLineDirections[1]);
}

std::vector<Cell> Game::getMainDiagonalLine(const Cell& cell) const {
    return lineThrough(grid, cell, kLineDirections[2]);
}

std::vector<Cell> Game::getSubDiagonalLine(const Cell& cell) const {
    return lineThrough(grid, cell, kLineDirections[3]);
}

std::vector<std::vector<Cell>> Game::getLines() const {
    const Mask starts[4] = {
        runStarts<maskShift(kLineDirections[0])>(masks.sameAsNext[0]),
        runStarts<maskShift(kLineDirections[1])>(masks.sameAsNext[1]),
        runStarts<maskShift(kLineDirections[2])>(masks.sameAsNext[2]),
        runStarts<maskShift(kLineDirections[3])>(masks.sameAsNext[3]),
    };
    if ((starts[0] | starts[1] | starts[2] | starts[3]) == 0) {
        return {};
    }
    // A board line of nine cells holds at most one run of five or more.
    struct Found {
        int order;
        int first;
        int direction;
        int length;
    };
    Found found[4 * kBoardSize];
    int count = 0;
    for (int direction = 0; direction < 4; ++direction) {
        const Mask same = masks.sameAsNext[direction];
        const int shift = maskShift(kLineDirections[direction]);
        board_mask::forEachBit(starts[direction], [&](int first) {
            int length = kMinLineLength;
            while (board_mask::has(same, first + (length - 1) * shift)) {
                ++length;
            }
            found[count++] = {first * 4 + direction, first, direction, length};
        });
    }
    // Lines come in the row-major order of their first cells, and at one first cell in the order
    // of the directions.
    std::sort(found, found + count,
              [](const Found& a, const Found& b) { return a.order < b.order; });
    std::vector<std::vector<Cell>> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Cell first = board_mask::cellAt(found[i].first);
        const Direction step = kLineDirections[found[i].direction];
        std::vector<Cell>& line = lines.emplace_back();
        line.reserve(static_cast<std::size_t>(found[i].length));
        for (int k = 0; k < found[i].length; ++k) {
            line.emplace_back(first.row + k * step.rowStep, first.column + k * step.columnStep);
        }
    }
    return lines;
}

void Game::recordLines(const std::vector<std::vector<Cell>>& lines) {
    lineCount += static_cast<int>(lines.size());
}

int Game::getBallsExploded() const {
    // Every line scores 5 points per ball beyond the fourth, so its length is its points / 5 + 4.
    return std::max(0, score / kPointsPerBall + (kMinLineLength - 1) * lineCount);
}

int Game::calculateScore(std::vector<std::vector<Cell>> lines) const {
    int total = 0;
    for (const auto& line : lines) {
        total += 5 * (static_cast<int>(line.size()) - (kMinLineLength - 1));
    }
    return total;
}
