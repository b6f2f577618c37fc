#pragma once

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "model/Game.h"
#include "support/CaseName.h"

namespace sorvel::test {

// The drand48 family's generator, written out so draw-order tests compare the game against an
// independent sequence: srand48 sets X = (seed << 16) + 0x330E, each step is
// X' = (0x5DEECE66D * X + 0xB) mod 2^48, and lrand48 returns the top 31 bits of X'.
class Drand48 {
  public:
    explicit Drand48(long seed)
        : state_((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330E) {}

    long next() {
        state_ = (0x5DEECE66DULL * state_ + 0xB) & ((1ULL << 48) - 1);
        return static_cast<long>(state_ >> 17);
    }

  private:
    uint64_t state_;
};

// Swallows standard output while alive: findPath prints its distance table on every call.
class QuietStdout {
  public:
    QuietStdout() { testing::internal::CaptureStdout(); }
    ~QuietStdout() { testing::internal::GetCapturedStdout(); }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;
};

// A route walks one step up, down, left or right at a time, over empty cells after its first.
inline testing::AssertionResult walksStepByStepOverEmptyCells(const Game& game,
                                                              const std::vector<Cell>& route) {
    for (std::size_t i = 1; i < route.size(); ++i) {
        const Cell& cell = route[i];
        const Cell& previous = route[i - 1];
        if (std::abs(cell.row - previous.row) + std::abs(cell.column - previous.column) != 1) {
            return testing::AssertionFailure() << "no single step at " << i;
        }
        if (!game.isEmpty(cell)) {
            return testing::AssertionFailure() << "occupied cell at " << i;
        }
    }
    return testing::AssertionSuccess();
}

struct GameReleaser {
    void operator()(Game* game) const { game->release(); }
};
using GamePtr = std::unique_ptr<Game, GameReleaser>;

// A game from create(mode), owned by the test rather than the pool.
inline GamePtr makeGame(GameMode mode = MoveMode) {
    Game* game = Game::create(mode);
    game->retain();
    engine::AutoreleasePool::current().drain();
    return GamePtr(game);
}

struct Ball {
    int row;
    int column;
    int color;
};

inline void placeBalls(Game& game, std::initializer_list<Ball> balls) {
    for (const Ball& ball : balls) {
        game.addBall(Cell(ball.row, ball.column), ball.color);
    }
}

// Fills the board from nine strings drawn top row (row 8) first, as the board looks on screen:
// '.' is empty, a digit or a letter from 'a' is a ball of that value.
inline void drawBoard(Game& game, std::initializer_list<const char*> picture) {
    int row = Game::kBoardSize - 1;
    for (const char* line : picture) {
        for (int column = 0; column < Game::kBoardSize; ++column) {
            const char symbol = line[column];
            game.removeBall(Cell(row, column));
            if (symbol >= '1' && symbol <= '9') {
                game.addBall(Cell(row, column), symbol - '0');
            } else if (symbol >= 'a' && symbol <= 'f') {
                game.addBall(Cell(row, column), symbol - 'a' + 10);
            }
        }
        --row;
    }
}

// Fills every empty cell with a ball, except the listed cells, using colours that make no line.
inline void fillExcept(Game& game, std::initializer_list<Cell> keepEmpty) {
    for (int row = 0; row < Game::kBoardSize; ++row) {
        for (int column = 0; column < Game::kBoardSize; ++column) {
            const Cell cell(row, column);
            bool keep = false;
            for (const Cell& empty : keepEmpty) {
                keep = keep || empty == cell;
            }
            if (!keep) {
                // A 3x3 tiling of colours: no run along any direction gets longer than two.
                game.addBall(cell, ((row % 3) * 3 + column % 3) % 7 + 1);
            }
        }
    }
}

}  // namespace sorvel::test
