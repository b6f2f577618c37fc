#include "model/PathSearch.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The longest shortest route on a board of 81 cells has 80 steps.
constexpr int kMostSteps = Game::kCellCount - 1;

// "%3d" of every value a table entry can take, indexed by the value + 1: formatting by lookup
// keeps the 81 entries cheap.
constexpr std::array<std::array<char, 4>, kMostSteps + 2> kEntryTexts = [] {
    std::array<std::array<char, 4>, kMostSteps + 2> texts{};
    texts[0] = {' ', '-', '1'};
    for (int value = 0; value <= kMostSteps; ++value) {
        texts[value + 1] = {' ', value >= 10 ? static_cast<char>('0' + value / 10) : ' ',
                            static_cast<char>('0' + value % 10)};
    }
    return texts;
}();

}  // namespace

// Each search starts from the same framed board: the frame blocked, every cell unreached. A
// ball's cell keeps "unreached" (the table prints both the same); the search asks the board
// before it steps on a cell, which costs less than marking all 81 cells first.
const std::array<int8_t, PathSearch::kFramedCount> PathSearch::kStartingSteps = [] {
    std::array<int8_t, kFramedCount> steps{};
    steps.fill(kBlocked);
    for (int row = 0; row < Game::kBoardSize; ++row) {
        for (int column = 0; column < Game::kBoardSize; ++column) {
            steps[framedIndex(Cell(row, column))] = kUnreached;
        }
    }
    return steps;
}();

// The board index of each framed cell (frame cells are never looked up).
const std::array<uint8_t, PathSearch::kFramedCount> PathSearch::kBoardIndex = [] {
    std::array<uint8_t, kFramedCount> index{};
    for (int row = 0; row < Game::kBoardSize; ++row) {
        for (int column = 0; column < Game::kBoardSize; ++column) {
            index[framedIndex(Cell(row, column))] =
                static_cast<uint8_t>(Game::indexOf(row, column));
        }
    }
    return index;
}();

PathSearch::PathSearch(const Game& game, const Cell& from) {
    std::copy(kStartingSteps.begin(), kStartingSteps.end(), std::begin(steps_));
    // Every cell enters the queue at most once: in breadth-first order a cell's first distance
    // is already its shortest, so a labelled cell never needs a second look.
    uint8_t queue[Game::kCellCount];
    int head = 0;
    int tail = 0;
    const int start = framedIndex(from);
    steps_[start] = 0;
    queue[tail++] = static_cast<uint8_t>(start);
    while (head < tail) {
        const int current = queue[head++];
        const int next = steps_[current] + 1;
        for (const int offset : kStepOffsets) {
            const int neighbour = current + offset;
            if (steps_[neighbour] == kUnreached && game.grid[kBoardIndex[neighbour]] == 0) {
                steps_[neighbour] = static_cast<int8_t>(next);
                queue[tail++] = static_cast<uint8_t>(neighbour);
            }
        }
    }
}

int PathSearch::distanceTo(const Cell& cell) const {
    return steps_[framedIndex(cell)];
}

void PathSearch::writeTable(std::FILE* stream) const {
    // Each entry is copied as four bytes, its fourth overwritten by the next entry or the
    // newline: one spare byte at the end.
    char table[kTableLength + 1];
    char* out = table;
    for (int row = 0; row < Game::kBoardSize; ++row) {
        const int8_t* steps = &steps_[framedIndex(Cell(row, 0))];
        for (int column = 0; column < Game::kBoardSize; ++column) {
            std::memcpy(out, kEntryTexts[steps[column] + 1].data(), 4);
            out += 3;
        }
        *out++ = '\n';
    }
    std::fwrite(table, 1, kTableLength, stream);
}

std::vector<Cell> PathSearch::routeTo(const Cell& to) const {
    int current = framedIndex(to);
    const int steps = steps_[current];
    if (steps < 0) {
        return {};
    }
    // Walk back from the target, filling the route from its end; only the start has distance 0.
    std::vector<Cell> route(static_cast<std::size_t>(steps) + 1);
    route[steps] = to;
    for (int wanted = steps - 1; wanted >= 0; --wanted) {
        for (const int offset : kStepOffsets) {
            if (steps_[current + offset] == wanted) {
                current += offset;
                break;
            }
        }
        route[wanted] = cellAt(current);
    }
    return route;
}
