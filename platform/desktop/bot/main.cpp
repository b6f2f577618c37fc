// sorvel-bot: plays whole games headlessly by the hint's moves (or random ones, for the floor)
// and prints the scores per mode.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/system/QuietStdout.h"
#include "engine/base/Log.h"
#include "model/BotGame.h"
#include "model/GameModeName.h"
#include "model/RandomState.h"
#include "model/TableOutput.h"

namespace {

const char* kUsage =
    "usage: sorvel-bot [--mode M] [--games N] [--seed S] [--policy hint|random] [--replays DIR]\n"
    "  --mode M       move, time, action, endless (or 0..3), or all (default all)\n"
    "  --games N      games per mode (default 20)\n"
    "  --seed S       game i of a mode is drawn as if by srand48(S + i) (default 1)\n"
    "  --policy P     hint (default) or random\n"
    "  --replays DIR  write each game's replay into DIR (made if missing)\n";

// These defaults are what the usage text promises, so change both together. An empty replays means
// that no replay files are written.
struct Options {
    std::vector<GameMode> modes = {MoveMode, TimeMode, ActionMode, EndlessMode};
    int games = 20;
    long seed = 1;
    BotPolicy policy = BotPolicy::Hint;
    std::string replays;
};

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" fails the end test. Empty text, a leading space or plus sign, and a value too large for
// the type are refused as well.
template <class Number>
bool readNumber(const std::string& text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Arguments are read as pairs of option and value, and what is not given keeps its default. False
// with an empty error means that help was asked for; with a text, that the arguments are wrong.
// After false the options may be half filled and must not be used.
bool parse(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            error = option == "--help" ? "" : option + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        bool valid = true;
        if (option == "--mode") {
            const std::optional<GameMode> mode = gameModeNamed(value);
            // "all" names no single mode, so it is let through here and leaves the list of modes
            // as it stands.
            valid = mode || value == "all";
            if (mode) {
                options.modes = {*mode};
            }
        } else if (option == "--games") {
            // At least one game is required because the median and best in main index into the
            // scores, which must not be empty.
            valid = readNumber(value, options.games) && options.games > 0;
        } else if (option == "--seed") {
            valid = readNumber(value, options.seed);
        } else if (option == "--policy") {
            valid = value == "hint" || value == "random";
            // A bad policy also sets Hint here, which does no harm, since the check below then
            // makes parse fail.
            options.policy = value == "random" ? BotPolicy::Random : BotPolicy::Hint;
        } else if (option == "--replays") {
            options.replays = value;
        } else {
            error = "unknown option " + option;
            return false;
        }
        if (!valid) {
            error = "bad value for " + option + ": " + value;
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bufferTableOutput();
    Options options;
    std::string error;
    if (!parse(argc, argv, options, error)) {
        // Requested help goes to standard output with status 0. A mistake goes to standard error,
        // with its message before the usage, and gives status 2, which sets it apart from the 1
        // used for file failures.
        std::fprintf(error.empty() ? stdout : stderr, "%s%s%s", error.empty() ? "" : "sorvel-bot: ",
                     error.empty() ? "" : (error + "\n").c_str(), kUsage);
        return error.empty() ? 0 : 2;
    }
    if (!options.replays.empty()) {
        std::error_code made;
        // The error_code form reports failure without throwing, and a folder that already exists
        // is not an error. Doing this before the first game means a bad path is noticed before
        // time is spent playing.
        std::filesystem::create_directories(options.replays, made);
        if (made) {
            std::fprintf(stderr, "sorvel-bot: cannot make %s: %s\n", options.replays.c_str(),
                         made.message().c_str());
            return 1;
        }
    }
    // The column widths match those of the row printed for each mode below; change them together.
    std::printf("%-8s %6s %9s %7s %6s\n", "mode", "games", "mean", "median", "best");
    for (const GameMode mode : options.modes) {
        std::vector<int> scores;
        for (int game = 0; game < options.games; ++game) {
            // Each mode starts again from the same seed, so a game can be played again alone: with
            // --seed 1 the third game uses 3, and --seed 3 --games 1 repeats it.
            const long seed = options.seed + game;
            Replay replay;
            {
                // Standard output is silenced only within this block, so the game's own printing
                // stays out of the table. The replay is declared outside because it is needed
                // after the block ends.
                const desktop::QuietStdout quiet;
                replay = playBotGame(mode, random_state::fromSeed(seed), options.policy,
                                     static_cast<uint32_t>(seed));
            }
            scores.push_back(replay.score);
            if (!options.replays.empty()) {
                // The mode and the seed together give each game of a run its own file name, and
                // the seed in the name is the one to pass to --seed to play it again.
                const std::string path = options.replays + "/" + gameModeName(mode) + "-" +
                                         std::to_string(seed) + ".replay";
                if (!replay.writeToFile(path)) {
                    std::fprintf(stderr, "sorvel-bot: cannot write %s\n", path.c_str());
                    return 1;
                }
            }
        }
        // Both the median and the best, read from the back, rely on this ascending order.
        std::sort(scores.begin(), scores.end());
        // Summing in a double avoids overflowing an int over many games and keeps the fraction
        // when the mean is taken.
        double total = 0;
        for (const int score : scores) {
            total += score;
        }
        const std::size_t n = scores.size();
        // An odd count takes the middle score, an even one the mean of the two middle ones: 10,
        // 20, 30, 40 gives (20 + 30) / 2.0 = 25.0. Dividing by 2.0 keeps a half that integer
        // division would drop.
        const double median =
            n % 2 == 1 ? scores[n / 2] : (scores[n / 2 - 1] + scores[n / 2]) / 2.0;
        std::printf("%-8s %6zu %9.1f %7.1f %6d\n", gameModeName(mode), n, total / n, median,
                    scores.back());
    }
    return 0;
}
