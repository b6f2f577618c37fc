#include "model/PathSearch.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

using board_mask::Mask;

// The longest shortest route on a board of 81 cells has 80 steps.
constexpr int kMostSteps = board_mask::kBoardSize * board_mask::kBoardSize - 1;

// A table entry is "%3d" of a distance from -1 to 80: always a space, then two characters.
constexpr std::array<std::array<char, 2>, kMostSteps + 1> kDistanceTexts = [] {
    std::array<std::array<char, 2>, kMostSteps + 1> texts{};
    for (int value = 0; value <= kMostSteps; ++value) {
        texts[value] = {value >= 10 ? static_cast<char>('0' + value / 10) : ' ',
                        static_cast<char>('0' + value % 10)};
    }
    return texts;
}();

// The table with every cell unreached; a search starts from it and fills in the cells it reaches.
constexpr std::array<char, PathSearch::kTableLength> kUnreachedTable = [] {
    std::array<char, PathSearch::kTableLength> table{};
    std::size_t at = 0;
    for (int row = 0; row < board_mask::kBoardSize; ++row) {
        for (int column = 0; column < board_mask::kBoardSize; ++column) {
            table[at++] = ' ';
            table[at++] = '-';
            table[at++] = '1';
        }
        table[at++] = '\n';
    }
    return table;
}();

// Where in the table the two characters of each mask bit's cell go.
constexpr std::array<uint8_t, board_mask::kUsedBits> kTextOffsets = [] {
    std::array<uint8_t, board_mask::kUsedBits> offsets{};
    for (int row = 0; row < board_mask::kBoardSize; ++row) {
        for (int column = 0; column < board_mask::kBoardSize; ++column) {
            offsets[board_mask::bitIndex(row, column)] =
                static_cast<uint8_t>(row * (board_mask::kBoardSize * 3 + 1) + column * 3 + 1);
        }
    }
    return offsets;
}();

// Down, left, up, right on screen: the order that picks one of the shortest routes.
constexpr int kStepBack[4] = {-board_mask::kRowBits, -1, board_mask::kRowBits, 1};

// The mask is split at a row boundary, rows 0 to 5 in one word and rows 6 to 8 in another: a step
// sideways or within a word's rows is then a plain 64-bit shift, and only the step between rows 5
// and 6 crosses words.
constexpr int kSplit = 6 * board_mask::kRowBits;
constexpr int kCrossing = kSplit - board_mask::kRowBits;
constexpr uint64_t kLowRows = (uint64_t{1} << kSplit) - 1;

// The cells beside any cell of `word` within its rows, plus `crossing`: the cells stepped into
// from the other word.
constexpr uint64_t spread(uint64_t word, uint64_t crossing) {
    return word << 1 | word >> 1 | word << board_mask::kRowBits | word >> board_mask::kRowBits |
           crossing;
}

// Reads back a distance from the table's two characters: " 7", "12", or "-1".
int distanceText(const char* text) {
    if (text[0] == '-') {
        return -1;
    }
    return (text[0] == ' ' ? 0 : (text[0] - '0') * 10) + (text[1] - '0');
}

}  // namespace

// Level by level: the next level is every empty cell beside the last one that no earlier level
// holds. A ball's cell is never entered, so it stays unreached like a cell walled off. Each
// level's distance goes into the table as soon as the level is known; the levels themselves are
// kept for the walk back.
PathSearch::PathSearch(board_mask::Mask empty, const Cell& from) : table_(kUnreachedTable) {
    const Mask start = board_mask::bitOf(board_mask::bitIndex(from));
    const Mask open = empty & ~start;
    uint64_t openLow = static_cast<uint64_t>(open) & kLowRows;
    uint64_t openHigh = static_cast<uint64_t>(open >> kSplit);
    uint64_t low = static_cast<uint64_t>(start) & kLowRows;
    uint64_t high = static_cast<uint64_t>(start >> kSplit);
    for (int steps = 0;; ++steps) {
        levels_[steps] = {low, high};
        const char* text = kDistanceTexts[steps].data();
        for (uint64_t word = low; word != 0; word &= word - 1) {
            std::memcpy(table_.data() + kTextOffsets[std::countr_zero(word)], text, 2);
        }
        for (uint64_t word = high; word != 0; word &= word - 1) {
            std::memcpy(table_.data() + kTextOffsets[kSplit + std::countr_zero(word)], text, 2);
        }
        const uint64_t nextLow = spread(low, high << kCrossing) & openLow;
        const uint64_t nextHigh = spread(high, low >> kCrossing) & openHigh;
        if ((nextLow | nextHigh) == 0) {
            return;
        }
        openLow ^= nextLow;
        openHigh ^= nextHigh;
        low = nextLow;
        high = nextHigh;
    }
}

int PathSearch::distanceTo(const Cell& cell) const {
    return distanceText(table_.data() + kTextOffsets[board_mask::bitIndex(cell)]);
}

bool PathSearch::levelHas(int steps, int bit) const {
    if (bit < 0 || bit >= board_mask::kUsedBits) {
        return false;
    }
    const Level& level = levels_[steps];
    return bit < kSplit ? (level.low >> bit & 1) != 0 : (level.high >> (bit - kSplit) & 1) != 0;
}

void PathSearch::writeTable(std::FILE* stream) const {
    std::fwrite(table_.data(), 1, kTableLength, stream);
}

std::vector<Cell> PathSearch::routeTo(const Cell& to) const {
    const int steps = distanceTo(to);
    if (steps < 0) {
        return {};
    }
    // Walk back from the target, filling the route from its end; only the start is on level 0.
    std::vector<Cell> route(static_cast<std::size_t>(steps) + 1);
    route[steps] = to;
    int current = board_mask::bitIndex(to);
    for (int wanted = steps - 1; wanted >= 0; --wanted) {
        for (const int offset : kStepBack) {
            if (levelHas(wanted, current + offset)) {
                current += offset;
                break;
            }
        }
        route[wanted] = board_mask::cellAt(current);
    }
    return route;
}
