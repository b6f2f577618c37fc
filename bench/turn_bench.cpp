// The turn engine's whole turn on seeded mid-game boards, with nothing drawn: the move, the
// arrival with its explosion or growth, and the growth's end, as TurnEngine::playTurn runs them.
// Half of the sample moves complete a line. The position is copied back before every turn, so
// the copy is timed alone too; and one second of the action mode's clock, which grows balls.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "model/Game.h"
#include "model/TurnEngine.h"
#include "support/MidGameBoards.h"
#include "support/StdoutRedirect.h"

namespace {

constexpr int kSamples = 64;

const MidGameBoards& boards() {
    static const MidGameBoards made(kSamples, 2026);
    return made;
}

void BM_PositionCopy(benchmark::State& state) {
    boards();
    Game* game = ownedGame(Game::create());
    std::size_t next = 0;
    for (auto _ : state) {
        const MidGameSample& sample = boards().samples()[next++ % kSamples];
        *game = *sample.before;
        benchmark::DoNotOptimize(game);
    }
    game->release();
}
BENCHMARK(BM_PositionCopy);

void BM_WholeTurn(benchmark::State& state) {
    boards();
    Game* game = ownedGame(Game::create());
    std::size_t next = 0;
    int scored = 0;
    int moved = 0;
    // The path search prints its table; a player's game sends it nowhere either.
    StdoutToDevNull quiet;
    srand48(7);
    for (auto _ : state) {
        const MidGameSample& sample = boards().samples()[next++ % kSamples];
        *game = *sample.before;
        const Turn turn = TurnEngine::playTurn(*game, sample.from, sample.to);
        scored += turn.arrival.explosion.points;
        moved += turn.move.outcome == MoveOutcome::Moved ? 1 : 0;
        benchmark::DoNotOptimize(turn);
    }
    state.counters["points_per_turn"] =
        benchmark::Counter(scored, benchmark::Counter::kAvgIterations);
    state.counters["moves_made"] = benchmark::Counter(moved, benchmark::Counter::kAvgIterations);
    game->release();
}
BENCHMARK(BM_WholeTurn);

void BM_ActionModeGrowthTick(benchmark::State& state) {
    boards();
    Game* game = ownedGame(Game::create());
    std::size_t next = 0;
    srand48(7);
    for (auto _ : state) {
        const MidGameSample& sample = boards().samples()[next++ % kSamples];
        *game = *sample.before;
        game->setGameMode(ActionMode);
        game->setDuration(1);  // the tick makes it even: the announced balls grow
        TurnEngine engine(game);
        const TickEffects tick = engine.tick();
        benchmark::DoNotOptimize(tick);
        if (tick.growth.id != 0) {
            benchmark::DoNotOptimize(engine.finishGrowth(tick.growth.id));
        }
    }
    game->release();
}
BENCHMARK(BM_ActionModeGrowthTick);

}  // namespace

BENCHMARK_MAIN();
