#pragma once

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "model/Game.h"
#include "model/PathSearch.h"

// A game owned by the caller, not by the pool: one release frees it.
inline Game* ownedGame(Game* created) {
    created->retain();
    engine::AutoreleasePool::current().drain();
    return created;
}

// One position of a game in progress and a move made from it.
struct MidGameSample {
    Game* before;  // the position, retained
    Game* after;   // the board just after the move, before its lines are taken off, retained
    Cell from;
    Cell to;
};

// Positions of seeded games played with random moves by the game's own rules until they hold
// 40 to 60 balls. Every second sample's move completes a line where one can.
class MidGameBoards {
  public:
    MidGameBoards(int count, unsigned seed) : choices_(seed) {
        srand48(static_cast<long>(seed));
        while (static_cast<int>(samples_.size()) < count) {
            Game* game = ownedGame(Game::create(EndlessMode));
            game->generateDefault();
            game->setLastModified("Wed Dec 23 12:21:54 2026");
            const int balls = 40 + static_cast<int>(choices_() % 21);
            while (game->getBallCount() < balls && !game->isGameOver()) {
                const Move move = randomMove(*game);
                if (move.from == move.to) {
                    break;  // nothing can move
                }
                playTurn(*game, move);
            }
            if (game->getBallCount() < 40 || game->getBallCount() > 60) {
                game->release();
                continue;
            }
            const bool lineWanted = samples_.size() % 2 == 0;
            const Move move = lineWanted ? lineMove(*game) : randomMove(*game);
            if (move.from == move.to) {
                game->release();
                continue;
            }
            Game* after = ownedGame(Game::create());
            *after = *game;
            after->moveBall(move.from, move.to);
            samples_.push_back({game, after, move.from, move.to});
        }
    }

    ~MidGameBoards() {
        for (const MidGameSample& sample : samples_) {
            sample.before->release();
            sample.after->release();
        }
    }

    MidGameBoards(const MidGameBoards&) = delete;
    MidGameBoards& operator=(const MidGameBoards&) = delete;

    const std::vector<MidGameSample>& samples() const { return samples_; }

  private:
    struct Move {
        Cell from;
        Cell to;
    };

    static std::vector<Cell> cellsWhere(const Game& game, bool balls) {
        std::vector<Cell> cells;
        for (int row = 0; row < Game::kBoardSize; ++row) {
            for (int column = 0; column < Game::kBoardSize; ++column) {
                if (game.isEmpty(row, column) != balls) {
                    cells.emplace_back(row, column);
                }
            }
        }
        return cells;
    }

    // The empty cells a ball can travel to.
    static std::vector<Cell> targetsOf(const Game& game, const Cell& from) {
        const PathSearch search(game.getEmptyCells(), from);
        std::vector<Cell> targets;
        for (const Cell& cell : cellsWhere(game, false)) {
            if (search.distanceTo(cell) > 0) {
                targets.push_back(cell);
            }
        }
        return targets;
    }

    // A random ball to a random cell it can reach; from == to when no ball can move.
    Move randomMove(const Game& game) {
        std::vector<Cell> balls = cellsWhere(game, true);
        std::shuffle(balls.begin(), balls.end(), choices_);
        for (const Cell& from : balls) {
            const std::vector<Cell> targets = targetsOf(game, from);
            if (!targets.empty()) {
                return {from, targets[choices_() % targets.size()]};
            }
        }
        return {};
    }

    // A move that completes a line, else a random one.
    Move lineMove(const Game& game) {
        std::vector<Move> scoring;
        Game* trial = ownedGame(Game::create());
        for (const Cell& from : cellsWhere(game, true)) {
            for (const Cell& to : targetsOf(game, from)) {
                *trial = game;
                trial->moveBall(from, to);
                if (!trial->getLines().empty()) {
                    scoring.push_back({from, to});
                }
            }
        }
        trial->release();
        return scoring.empty() ? randomMove(game) : scoring[choices_() % scoring.size()];
    }

    static bool removeLines(Game& game) {
        const auto lines = game.getLines();
        for (const auto& line : lines) {
            for (const Cell& cell : line) {
                game.removeBall(cell);
            }
        }
        return !lines.empty();
    }

    // One turn the way the board view plays it: move, explode, move an announced ball off the
    // cell the move took, and grow the announced balls when nothing exploded.
    static void playTurn(Game& game, const Move& move) {
        game.moveBall(move.from, move.to);
        const bool exploded = removeLines(game);
        for (int i = 0; i < game.getNextBallCount(); ++i) {
            if (!game.isEmpty(game.getNextBallCell(i))) {
                game.changeNextBallCell(i);
            }
        }
        if (exploded) {
            return;
        }
        for (int i = 0; i < game.getNextBallCount(); ++i) {
            game.addBall(game.getNextBallCell(i), game.getNextBallColor(i));
        }
        removeLines(game);
        game.generateNextBalls();
    }

    std::mt19937 choices_;
    std::vector<MidGameSample> samples_;
};
