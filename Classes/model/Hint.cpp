/*
 * Scores moves by trying them on a small copy of the board, leaving the Game unchanged. findHint
 * copies the balls into a Grid, where 0 means empty, floods outward from each movable ball to find
 * its targets, and plays each move on a fresh copy. Lines that go, announced balls that grow and
 * the worth of what is left add up to one number, and the highest wins. legalMoves uses the same
 * flood but weighs nothing. A cell's index is its row times kSize plus its column, so with nine
 * columns row 2, column 3 is cell 21.
 */
#include "model/Hint.h"

#include <array>
#include <cstdint>

#include "model/Game.h"

namespace {

constexpr int kSize = Game::kBoardSize;
constexpr int kCells = Game::kCellCount;
using Grid = std::array<int8_t, kCells>;

// The four line directions as row and column steps.
constexpr int kSteps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};

// Every run of five cells on the board, listed once.
struct Windows {
    // On a nine by nine board the rows and the columns give 45 runs each and the two diagonals 25
    // each, 140 in all. The array has no spare room, so another board size or line direction needs
    // a new length.
    std::array<std::array<int8_t, 5>, 140> cells{};
    int count = 0;
    Windows() {
        for (const auto& step : kSteps) {
            for (int row = 0; row < kSize; ++row) {
                for (int column = 0; column < kSize; ++column) {
                    const int lastRow = row + 4 * step[0];
                    const int lastColumn = column + 4 * step[1];
                    // Checking the far end is enough, because a run is straight and starts on the
                    // board. Stepping {1, -1} from column 3 would end at column -1, so that run is
                    // skipped.
                    if (lastRow < 0 || lastRow >= kSize || lastColumn < 0 || lastColumn >= kSize) {
                        continue;
                    }
                    for (int i = 0; i < 5; ++i) {
                        cells[count][i] =
                            static_cast<int8_t>((row + i * step[0]) * kSize + column + i * step[1]);
                    }
                    ++count;
                }
            }
        }
    }
};
const Windows kWindows;

// Removes every line of five or more through the cell and returns how many balls left.
int clearLinesThrough(Grid& grid, int cell) {
    const int color = grid[cell];
    // An earlier call may already have emptied this cell, so a line completed by two grown balls
    // is counted once.
    if (color == 0) {
        return 0;
    }
    const int row = cell / kSize;
    const int column = cell % kSize;
    int cleared = 0;
    std::array<int, 4 * 2 * kSize> gone{};
    int goneCount = 0;
    for (const auto& step : kSteps) {
        int run[2 * kSize];
        int length = 0;
        for (int direction = -1; direction <= 1; direction += 2) {
            for (int i = 1;; ++i) {
                const int r = row + direction * i * step[0];
                const int c = column + direction * i * step[1];
                if (r < 0 || r >= kSize || c < 0 || c >= kSize || grid[r * kSize + c] != color) {
                    break;
                }
                run[length++] = r * kSize + c;
            }
        }
        // The run leaves out the cell itself, hence the + 1. The cell counts again in each line it
        // belongs to: two crossing fives return 10 while 9 cells are emptied.
        if (length + 1 >= Game::kMinLineLength) {
            for (int i = 0; i < length; ++i) {
                gone[goneCount++] = run[i];
            }
            cleared += length + 1;
        }
    }
    if (cleared > 0) {
        for (int i = 0; i < goneCount; ++i) {
            grid[gone[i]] = 0;
        }
        grid[cell] = 0;
    }
    return cleared;
}

// The largest group of empty cells joined by steps up, down, left or right.
int largestEmptyRegion(const Grid& grid) {
    std::array<bool, kCells> seen{};
    std::array<int8_t, kCells> stack{};
    int largest = 0;
    for (int start = 0; start < kCells; ++start) {
        if (grid[start] != 0 || seen[start]) {
            continue;
        }
        int size = 0;
        int top = 0;
        stack[top++] = static_cast<int8_t>(start);
        // Marked when pushed, not when popped, so a cell enters the stack once and kCells places
        // are enough.
        seen[start] = true;
        while (top > 0) {
            const int cell = stack[--top];
            ++size;
            const int row = cell / kSize;
            const int column = cell % kSize;
            // Here -1 stands for no neighbour. Without the column tests the flood would wrap round
            // the edge: cell 8 ends row 0 and cell 9 starts row 1, yet they do not touch.
            const int next[4] = {row > 0 ? cell - kSize : -1, row < kSize - 1 ? cell + kSize : -1,
                                 column > 0 ? cell - 1 : -1, column < kSize - 1 ? cell + 1 : -1};
            for (const int neighbour : next) {
                if (neighbour >= 0 && grid[neighbour] == 0 && !seen[neighbour]) {
                    seen[neighbour] = true;
                    stack[top++] = static_cast<int8_t>(neighbour);
                }
            }
        }
        largest = size > largest ? size : largest;
    }
    return largest;
}

// What a five-cell run holding balls of one colour and empty cells is worth, by its balls: a
// run one ball short of a line weighs far more than two runs of three, so the hint finishes
// what it starts. (Weights found by playing the bot over seeded games.)
constexpr int kRunWeight[6] = {0, 0, 2, 12, 80, 0};
// What a free cell and a cell of the largest open region are worth against them.
constexpr double kFreeCellWeight = 2.0;
constexpr double kRegionCellWeight = 1.0;

// How close the board is to lines: the weights of every five-cell run of one colour.
int preparedLines(const Grid& grid) {
    // Runs overlap, so room around the balls counts too. Three balls in columns 3 to 5 of an
    // otherwise empty row lie together in three runs and as a pair in two more, worth 3 * 12 + 2 *
    // 2 = 40.
    int total = 0;
    for (int w = 0; w < kWindows.count; ++w) {
        int color = 0;
        int balls = 0;
        bool mixed = false;
        for (const int8_t cell : kWindows.cells[w]) {
            const int value = grid[cell];
            if (value == 0) {
                continue;
            }
            if (color != 0 && value != color) {
                mixed = true;
                break;
            }
            color = value;
            ++balls;
        }
        if (!mixed) {
            total += kRunWeight[balls];
        }
    }
    return total;
}

double positionValue(const Grid& grid) {
    // Cells of the largest region count twice over, as free and as region, so a move that cuts the
    // open space in two loses value. An empty board of 81 cells is worth 2 * 81 + 81 = 243.
    int empty = 0;
    for (const int8_t value : grid) {
        empty += value == 0 ? 1 : 0;
    }
    return preparedLines(grid) + kFreeCellWeight * empty +
           kRegionCellWeight * largestEmptyRegion(grid);
}

// The cells the ball at `from` can reach: the empty region around it.
void reachable(const Grid& grid, int from, std::array<bool, kCells>& out) {
    // Callers reuse one array from ball to ball, so the old marks must go first. The start cell
    // stays unmarked because it still holds its ball.
    out.fill(false);
    std::array<int8_t, kCells> stack{};
    int top = 0;
    stack[top++] = static_cast<int8_t>(from);
    while (top > 0) {
        const int cell = stack[--top];
        const int row = cell / kSize;
        const int column = cell % kSize;
        const int next[4] = {row > 0 ? cell - kSize : -1, row < kSize - 1 ? cell + kSize : -1,
                             column > 0 ? cell - 1 : -1, column < kSize - 1 ? cell + 1 : -1};
        for (const int neighbour : next) {
            if (neighbour >= 0 && grid[neighbour] == 0 && !out[neighbour]) {
                out[neighbour] = true;
                stack[top++] = static_cast<int8_t>(neighbour);
            }
        }
    }
}

}  // namespace

std::optional<HintMove> findHint(const Game& game) {
    const GameMode mode = game.getGameMode();
    if (game.getGameEnd() != GameEnd::NotOver ||
        ((mode == MoveMode || mode == TimeMode) && game.getCounter() <= 0)) {
        return std::nullopt;
    }
    Grid start{};
    for (int cell = 0; cell < kCells; ++cell) {
        start[cell] = static_cast<int8_t>(game.getBall(cell / kSize, cell % kSize));
    }
    const int announced = game.getNextBallCount();
    std::optional<HintMove> best;
    std::array<bool, kCells> targets{};
    for (int from = 0; from < kCells; ++from) {
        if (start[from] == 0 || !game.isMovable(from / kSize, from % kSize)) {
            continue;
        }
        reachable(start, from, targets);
        for (int to = 0; to < kCells; ++to) {
            if (!targets[to]) {
                continue;
            }
            Grid grid = start;
            grid[to] = grid[from];
            grid[from] = 0;
            double value = 0;
            const int cleared = clearLinesThrough(grid, to);
            if (cleared > 0) {
                // A cleared five gives 1000 + 500 before the position is added, while a five
                // completed by growth below gives 500.
                value = 1000.0 + 100.0 * cleared;
            } else if (mode != ActionMode) {
                // No line: the announced balls grow, and lines they complete explode too.
                for (int i = 0; i < announced; ++i) {
                    const Cell cell = game.getNextBallCell(i);
                    const int index = cell.row * kSize + cell.column;
                    if (index != to && grid[index] == 0) {
                        grid[index] = static_cast<int8_t>(game.getNextBallColor(i) & 15);
                    }
                }
                // A second loop, so that every ball has grown before lines are looked for; a line
                // that needs two of them would otherwise be missed.
                for (int i = 0; i < announced; ++i) {
                    const Cell cell = game.getNextBallCell(i);
                    value += 100.0 * clearLinesThrough(grid, cell.row * kSize + cell.column);
                }
            }
            value += positionValue(grid);
            // Strictly greater, so among equal moves the first in cell order stays and the same
            // position gives the same hint.
            if (!best || value > best->value) {
                best =
                    HintMove{Cell(from / kSize, from % kSize), Cell(to / kSize, to % kSize), value};
            }
        }
    }
    return best;
}

std::vector<HintMove> legalMoves(const Game& game) {
    // The list runs by start cell and then by target cell, both row by row, and stays empty when
    // no ball can move.
    std::vector<HintMove> moves;
    Grid grid{};
    for (int cell = 0; cell < kCells; ++cell) {
        grid[cell] = static_cast<int8_t>(game.getBall(cell / kSize, cell % kSize));
    }
    std::array<bool, kCells> targets{};
    for (int from = 0; from < kCells; ++from) {
        if (grid[from] == 0 || !game.isMovable(from / kSize, from % kSize)) {
            continue;
        }
        reachable(grid, from, targets);
        for (int to = 0; to < kCells; ++to) {
            if (targets[to]) {
                moves.push_back(
                    HintMove{Cell(from / kSize, from % kSize), Cell(to / kSize, to % kSize), 0});
            }
        }
    }
    return moves;
}
