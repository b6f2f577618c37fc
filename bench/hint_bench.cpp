// The hint and the bot. One hint on seeded mid-game boards (the goal: well under 20 ms); and,
// per mode, whole games by the hint's policy against games of random moves from the same seeds:
// the mean scores, their ratio, the hint games' length and the time of one decision (the hint
// and the whole turn it leads to); and the check --verify makes of a whole game's replay.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>

#include "model/BotGame.h"
#include "model/Hint.h"
#include "model/RandomState.h"
#include "model/ReplayCheck.h"
#include "support/MidGameBoards.h"
#include "support/StdoutRedirect.h"

namespace {

constexpr int kSamples = 64;
constexpr int kBotGames = 12;
// The action mode's clock grows balls every two seconds and the bot moves every second, so its
// games could go on for ever: every game stops here (ended as a player would end it).
constexpr int kBotMoves = 600;

const MidGameBoards& boards() {
    static const MidGameBoards made(kSamples, 2027);
    return made;
}

void BM_Hint(benchmark::State& state) {
    boards();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(findHint(*boards().samples()[next++ % kSamples].before));
    }
}
BENCHMARK(BM_Hint)->Unit(benchmark::kMicrosecond);

// The moves of a replay: what the bot decided.
int movesOf(const Replay& replay) {
    int moves = 0;
    for (const ReplayEvent& event : replay.events) {
        moves += event.kind == ReplayEvent::Kind::Move ? 1 : 0;
    }
    return moves;
}

void BM_Bot(benchmark::State& state) {
    const auto mode = static_cast<GameMode>(state.range(0));
    double hinted = 0;
    double random = 0;
    double decisions = 0;
    double seconds = 0;
    const int null = open("/dev/null", O_WRONLY);
    for (auto _ : state) {
        // The path search writes its table at every move; none of it is wanted here.
        const StdoutRedirect quiet(null);
        hinted = random = decisions = seconds = 0;
        for (int game = 0; game < kBotGames; ++game) {
            const auto start = std::chrono::steady_clock::now();
            const Replay played =
                playBotGame(mode, random_state::fromSeed(500 + game), BotPolicy::Hint,
                            static_cast<uint32_t>(game), kBotMoves);
            seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            hinted += played.score;
            decisions += movesOf(played);
            random += playBotGame(mode, random_state::fromSeed(500 + game), BotPolicy::Random,
                                  static_cast<uint32_t>(game), kBotMoves)
                          .score;
        }
    }
    close(null);
    state.counters["hint_mean"] = hinted / kBotGames;
    state.counters["random_mean"] = random / kBotGames;
    // Random moves score nothing in almost every game: the ratio is taken to at least a point.
    state.counters["ratio"] = hinted / std::max(random, 1.0 * kBotGames);
    state.counters["hint_moves"] = decisions / kBotGames;
    state.counters["ms_per_decision"] = decisions > 0 ? 1000.0 * seconds / decisions : 0;
}
BENCHMARK(BM_Bot)
    ->ArgName("mode")
    ->DenseRange(MoveMode, EndlessMode)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// What `sorvel --verify` does with a replay: read it and play it again, here the replay of a
// whole endless game by the bot.
void BM_VerifyReplay(benchmark::State& state) {
    const int null = open("/dev/null", O_WRONLY);
    const StdoutRedirect quiet(null);
    const std::string text =
        playBotGame(EndlessMode, random_state::fromSeed(77), BotPolicy::Hint, 77).toText();
    bool valid = true;
    for (auto _ : state) {
        const std::optional<Replay> replay = Replay::fromText(text);
        valid = valid && replay && checkReplay(*replay).valid;
    }
    close(null);
    state.counters["valid"] = valid ? 1 : 0;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_VerifyReplay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
