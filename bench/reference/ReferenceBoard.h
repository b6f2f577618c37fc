#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "model/Cell.h"
#include "model/Game.h"

// The same rules as the game's search and line scan, written independently for the benchmark
// to compare against: the board as 128-bit masks, ten bits a row (the tenth always clear, so a
// step sideways never wraps into the next row), searched and scanned a whole mask at a time.
class ReferenceBoard {
  public:
    __extension__ typedef unsigned __int128 Bits;

    static constexpr int kRowBits = 10;
    static constexpr int kUsedBits = Game::kBoardSize * kRowBits;

    explicit ReferenceBoard(const Game& game) {
        for (int row = 0; row < Game::kBoardSize; ++row) {
            for (int column = 0; column < Game::kBoardSize; ++column) {
                const int value = game.getValue(row, column);
                const Bits bit = bitOf(indexOf(Cell(row, column)));
                if (value == 0) {
                    empty_ |= bit;
                } else if (value > 0 && value <= Game::kMaxBallValue) {
                    balls_[value] |= bit;
                }
            }
        }
    }

    // Breadth-first levels from `from`: levels[k] holds the cells k steps away.
    struct Levels {
        std::array<Bits, Game::kCellCount> sets;
        int count = 0;
    };

    Levels label(const Cell& from) const {
        Levels levels;
        Bits reached = bitOf(indexOf(from));
        Bits frontier = reached;
        levels.sets[levels.count++] = frontier;
        for (;;) {
            const Bits next = spread(frontier) & empty_ & ~reached;
            if (next == 0) {
                return levels;
            }
            levels.sets[levels.count++] = next;
            reached |= next;
            frontier = next;
        }
    }

    // The route the rules pick: walking back, prefer one row down, one column left, one row up,
    // one column right.
    std::vector<Cell> findPath(const Cell& from, const Cell& to) const {
        const Levels levels = label(from);
        const int target = indexOf(to);
        int steps = 0;
        while (steps < levels.count && !has(levels.sets[steps], target)) {
            ++steps;
        }
        if (steps == levels.count) {
            return {};
        }
        return routeBack(levels.sets.data(), steps, to);
    }

    // The plain search: level by level from `from` until a level holds `to` (or none is left),
    // labelling nothing beyond it and printing nothing; the same route as findPath.
    std::vector<Cell> findPathStoppingAtTarget(const Cell& from, const Cell& to) const {
        Bits levels[Game::kCellCount];
        const Bits target = bitOf(indexOf(to));
        Bits reached = bitOf(indexOf(from));
        Bits frontier = reached;
        int steps = 0;
        levels[0] = frontier;
        while ((frontier & target) == 0) {
            frontier = spread(frontier) & empty_ & ~reached;
            if (frontier == 0) {
                return {};
            }
            levels[++steps] = frontier;
            reached |= frontier;
        }
        return routeBack(levels, steps, to);
    }

    // Every cell's distance from `from`, -1 where it cannot be reached (or holds a ball).
    std::array<int, Game::kCellCount> distances(const Cell& from) const {
        std::array<int, Game::kCellCount> table;
        table.fill(-1);
        const Levels levels = label(from);
        for (int k = 0; k < levels.count; ++k) {
            forEachBit(levels.sets[k], [&](int index) {
                const Cell cell = cellOf(index);
                table[cell.row * Game::kBoardSize + cell.column] = k;
            });
        }
        return table;
    }

    // Runs of five or more equal values, by first cell in row-major order, then horizontal,
    // vertical, main diagonal, sub-diagonal.
    std::vector<std::vector<Cell>> getLines() const {
        Found found[4 * Game::kBoardSize];
        int count = 0;
        for (const Bits balls : balls_) {
            if (balls != 0) {
                count = findRuns<0, 1>(balls, found, count);
                count = findRuns<1, kRowBits>(balls, found, count);
                count = findRuns<2, kRowBits + 1>(balls, found, count);
                count = findRuns<3, kRowBits - 1>(balls, found, count);
            }
        }
        if (count == 0) {
            return {};
        }
        std::sort(found, found + count,
                  [](const Found& a, const Found& b) { return a.order < b.order; });
        std::vector<std::vector<Cell>> lines;
        lines.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            std::vector<Cell>& line = lines.emplace_back(found[i].length);
            for (int k = 0; k < found[i].length; ++k) {
                line[k] = cellOf(found[i].first + k * found[i].shift);
            }
        }
        return lines;
    }

  private:
    static Bits spread(Bits cells) {
        return cells << 1 | cells >> 1 | cells << kRowBits | cells >> kRowBits;
    }

    // Walks back from `to`, `steps` levels from the start, preferring one row down, one column
    // left, one row up, one column right.
    static std::vector<Cell> routeBack(const Bits* levels, int steps, const Cell& to) {
        std::vector<Cell> route(static_cast<std::size_t>(steps) + 1);
        route[steps] = to;
        int current = indexOf(to);
        for (int k = steps - 1; k >= 0; --k) {
            for (const int offset : {-kRowBits, -1, kRowBits, 1}) {
                if (has(levels[k], current + offset)) {
                    current += offset;
                    break;
                }
            }
            route[k] = cellOf(current);
        }
        return route;
    }

    struct Found {
        int order;
        int shift;
        int first;
        int length;
    };

    // The runs of five or more in one mask along one direction (a constant shift, so the
    // compiler keeps the 128-bit shifts cheap).
    template <int kDirection, int kShift>
    static int findRuns(Bits balls, Found* found, int count) {
        const Bits two = balls & balls >> kShift;
        const Bits five = two & two >> 2 * kShift & balls >> 4 * kShift;
        forEachBit(five & ~(balls << kShift), [&](int first) {
            int length = 5;
            while (first + length * kShift < kUsedBits && has(balls, first + length * kShift)) {
                ++length;
            }
            found[count++] = {first * 4 + kDirection, kShift, first, length};
        });
        return count;
    }

    static int indexOf(const Cell& cell) { return cell.row * kRowBits + cell.column; }
    static Cell cellOf(int index) { return Cell(index / kRowBits, index % kRowBits); }
    static Bits bitOf(int index) { return Bits{1} << index; }
    static bool has(Bits bits, int index) {
        return index >= 0 && index < kUsedBits && ((bits >> index) & 1) != 0;
    }

    template <typename Visit>
    static void forEachBit(Bits bits, Visit visit) {
        for (int half = 0; half < 2; ++half) {
            auto word = static_cast<uint64_t>(bits >> (64 * half));
            while (word != 0) {
                visit(64 * half + std::countr_zero(word));
                word &= word - 1;
            }
        }
    }

    Bits empty_ = 0;
    std::array<Bits, Game::kMaxBallValue + 1> balls_{};
};
