#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>

#include "engine/AutoreleasePool.h"
#include "model/Game.h"

namespace {

// A busy board: every odd row is a wall with one gap, alternately at the right and the left,
// so the only way from corner to corner winds through the whole board.
Game* busyBoard() {
    Game* game = Game::create(EndlessMode);
    game->retain();
    engine::AutoreleasePool::current().drain();
    for (int row = 1; row < Game::kBoardSize; row += 2) {
        const int gap = row % 4 == 1 ? Game::kBoardSize - 1 : 0;
        for (int column = 0; column < Game::kBoardSize; ++column) {
            if (column != gap) {
                game->addBall(Cell(row, column), (row * 3 + column) % 7 + 1);
            }
        }
    }
    game->addBall(Cell(0, 0), 1);
    return game;
}

// Sends standard output to /dev/null while alive: the search prints its table on every call.
class SilenceStdout {
  public:
    SilenceStdout() {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        const int sink = open("/dev/null", O_WRONLY);
        dup2(sink, STDOUT_FILENO);
        close(sink);
    }
    ~SilenceStdout() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    SilenceStdout(const SilenceStdout&) = delete;
    SilenceStdout& operator=(const SilenceStdout&) = delete;

  private:
    int saved_;
};

void BM_FindPath(benchmark::State& state) {
    Game* game = busyBoard();
    {
        SilenceStdout silence;
        for (auto _ : state) {
            benchmark::DoNotOptimize(game->findPath(Cell(0, 0), Cell(8, 8)));
        }
    }
    game->release();
}
BENCHMARK(BM_FindPath);

void BM_GetLines(benchmark::State& state) {
    Game* game = busyBoard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(game->getLines());
    }
    game->release();
}
BENCHMARK(BM_GetLines);

}  // namespace
