// The rules' hot paths on seeded mid-game boards, each next to an independent reference of the
// same rules: the path search (with its table sent to /dev/null, with stdout closed, and the
// search alone) against both a whole labelling and a plain search that stops at its target, on
// the sampled moves and on random ball-to-cell pairs, the line scan after a move, and the undo
// copy. Before timing anything it checks
// that the game and the reference agree on every board; it counts the allocations of every call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "model/Game.h"
#include "model/PathSearch.h"
#include "model/TableOutput.h"
#include "reference/ReferenceBoard.h"
#include "support/MidGameBoards.h"
#include "support/RatioReporter.h"
#include "support/StdoutRedirect.h"

// Every allocation of the program passes here, so a benchmark can count its own.
namespace {
// A plain counter without locking, so it suits calls made from a single thread. It only grows;
// users take the difference of two readings.
std::size_t allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    // malloc may answer a request for 0 bytes with null, which would look like a failure here, so
    // at least 1 byte is requested.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwarding keeps the count right: the single-object form adds one, so an array is counted
    // once.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    // This form reports failure by returning null instead of throwing. The attempt is counted
    // either way.
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory) noexcept {
    // Memory from the operators above comes from malloc, so every form of delete has to hand it to
    // free; leaving one out could pair malloc with a foreign delete. Releases are not counted.
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

constexpr int kBoardCount = 1000;
constexpr unsigned kSeed = 20261223;

// The undo copy of the reference: the same fields as plain values.
struct PlainGame {
    // Mode, score, moves, lines, duration, counter and combo, in the order plainCopyOf lists them.
    int fields[7];
    char lastModified[32];
    int cells[Game::kCellCount];
    int nextColors[Game::kNextBallSlots];
    Cell nextCells[Game::kNextBallSlots];
    int nextCount;
};

PlainGame plainCopyOf(const Game& game) {
    // Zeroed first, so the bytes behind the end of the date text are equal in two copies; sameCopy
    // compares raw memory and would otherwise see leftovers.
    PlainGame plain{};
    const int fields[7] = {game.getGameMode(),  game.getScore(),    game.getMoveCount(),
                           game.getLineCount(), game.getDuration(), game.getCounter(),
                           game.getCombo()};
    std::memcpy(plain.fields, fields, sizeof fields);
    std::snprintf(plain.lastModified, sizeof plain.lastModified, "%s",
                  game.getLastModified().c_str());
    for (int index = 0; index < Game::kCellCount; ++index) {
        // Cells are numbered row by row: with nine columns, index 12 is row 1, column 3.
        plain.cells[index] = game.getValue(index / Game::kBoardSize, index % Game::kBoardSize);
    }
    plain.nextCount = game.getNextBallCount();
    // Copies every slot, including those past the count, so a difference in an unused slot also
    // shows up.
    for (int i = 0; i < Game::kNextBallSlots; ++i) {
        plain.nextColors[i] = game.getNextBallColor(i);
        plain.nextCells[i] = game.getNextBallCell(i);
    }
    return plain;
}

// A sample with what the reference needs prepared, and the allocations its results must cost.
struct Board {
    // Not owned: it points into the sample set in main, which must outlive both board lists.
    const MidGameSample* sample;
    ReferenceBoard referenceBefore;
    ReferenceBoard referenceAfter;
    PlainGame plain;
    // The least a correct answer can cost on this board, worked out from the reference's results.
    std::size_t routeAllocations;
    std::size_t linesAllocations;
};

std::size_t resultAllocations(const std::vector<Cell>& route) {
    // A route is one vector, so one buffer reserved at full size is enough, and an empty vector
    // needs none. Growing step by step shows up as extra allocations.
    return route.empty() ? 0 : 1;
}

std::size_t resultAllocations(const std::vector<std::vector<Cell>>& lines) {
    // One buffer for the outer vector and one for the cells of each line: two lines cost 3.
    return lines.empty() ? 0 : 1 + lines.size();
}

// Filled by main before anything runs. It is global because a registered benchmark function
// receives only its state.
std::vector<Board> boards;
// The boards whose move made a line.
std::vector<Board> lineBoards;

// A random ball of a board and a random other cell, most often one the ball cannot reach (a
// ball's cell, or an empty cell walled off from it). Each side reaches its board through one
// pointer, and the pairs visit the boards in random order, so neither gains from the layout.
struct Pair {
    const Game* game;
    const ReferenceBoard* reference;
    Cell from;
    Cell to;
    std::size_t routeAllocations;
};

std::vector<Pair> pairs;

std::vector<Pair> randomPairs(const std::vector<Board>& sampled) {
    std::mt19937 draws(kSeed);
    std::vector<const Board*> order;
    for (const Board& board : sampled) {
        order.push_back(&board);
    }
    std::shuffle(order.begin(), order.end(), draws);
    std::vector<Pair> made;
    for (const Board* boardInOrder : order) {
        const Board& board = *boardInOrder;
        const Game& game = *board.sample->before;
        std::vector<Cell> balls;
        for (int index = 0; index < Game::kCellCount; ++index) {
            const Cell cell(index / Game::kBoardSize, index % Game::kBoardSize);
            if (!game.isEmpty(cell)) {
                balls.push_back(cell);
            }
        }
        const Cell from = balls[draws() % balls.size()];
        const auto skip = static_cast<int>(draws() % (Game::kCellCount - 1));
        const int fromIndex = from.row * Game::kBoardSize + from.column;
        const int toIndex = skip < fromIndex ? skip : skip + 1;
        const Cell to(toIndex / Game::kBoardSize, toIndex % Game::kBoardSize);
        made.push_back({&game, &board.referenceBefore, from, to,
                        resultAllocations(board.referenceBefore.findPath(from, to))});
    }
    return made;
}

std::string referenceTable(const std::array<int, Game::kCellCount>& distances) {
    std::string text;
    char entry[16];
    for (int index = 0; index < Game::kCellCount; ++index) {
        // Has to match the game's printed output character for character: each distance padded to
        // three places, no separators, and a line break after the last column.
        std::snprintf(entry, sizeof entry, "%3d", distances[index]);
        text += entry;
        if (index % Game::kBoardSize == Game::kBoardSize - 1) {
            text += "\n";
        }
    }
    return text;
}

std::string printedTable(const Game& game, const Cell& from, const Cell& to) {
    std::FILE* capture = std::tmpfile();
    {
        // The inner block limits the redirection, so stdout is back in place before the captured
        // text is read.
        const StdoutRedirect redirect(fileno(capture));
        benchmark::DoNotOptimize(game.findPath(from, to));
    }
    // Writing left the file position at the end, where reading would find nothing.
    std::rewind(capture);
    std::string text;
    char chunk[512];
    // The length is passed along with each chunk, since fread adds no terminating zero. A read of
    // 0 bytes ends the loop.
    for (std::size_t read; (read = std::fread(chunk, 1, sizeof chunk, capture)) > 0;) {
        text.append(chunk, read);
    }
    std::fclose(capture);
    return text;
}

bool sameCopy(const Game& copy, const Game& original) {
    const PlainGame a = plainCopyOf(copy);
    const PlainGame b = plainCopyOf(original);
    // Covers what PlainGame holds; a field added to the game must be added there too before this
    // check can notice it.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The game's answers against the reference's on every board: the printed table, the route to
// every cell, the lines before and after the move, and the undo copy.
bool agreeOnEveryBoard() {
    int disagreements = 0;
    int boardsWithLines = 0;
    long routeSteps = 0;
    const auto report = [&](std::size_t board, const char* what) {
        if (++disagreements <= 10) {
            std::fprintf(stderr, "board %zu: game and reference differ on %s\n", board, what);
        }
    };
    Game* backup = ownedGame(Game::create());
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const Board& board = boards[i];
        const MidGameSample& sample = *board.sample;
        if (printedTable(*sample.before, sample.from, sample.to) !=
            referenceTable(board.referenceBefore.distances(sample.from))) {
            report(i, "the printed distance table");
        }
        {
            const StdoutToDevNull quiet;
            for (int index = 0; index < Game::kCellCount; ++index) {
                const Cell to(index / Game::kBoardSize, index % Game::kBoardSize);
                if (sample.before->findPath(sample.from, to) !=
                    board.referenceBefore.findPath(sample.from, to)) {
                    report(i, "a route");
                }
            }
            routeSteps +=
                static_cast<long>(sample.before->findPath(sample.from, sample.to).size()) - 1;
        }
        if (sample.before->getLines() != board.referenceBefore.getLines()) {
            report(i, "the lines before the move");
        }
        const auto lines = sample.after->getLines();
        if (lines != board.referenceAfter.getLines()) {
            report(i, "the lines after the move");
        }
        boardsWithLines += lines.empty() ? 0 : 1;
        *backup = *sample.before;
        if (!sameCopy(*backup, *sample.before)) {
            report(i, "the undo copy");
        }
        if (board.referenceBefore.findPathStoppingAtTarget(sample.from, sample.to) !=
            board.referenceBefore.findPath(sample.from, sample.to)) {
            report(i, "the plain search's route");
        }
    }
    backup->release();
    int reachable = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Pair& pair = pairs[i];
        const StdoutToDevNull quiet;
        const auto route = pair.game->findPath(pair.from, pair.to);
        if (route != pair.reference->findPathStoppingAtTarget(pair.from, pair.to)) {
            report(i, "a random pair's route");
        }
        reachable += route.empty() ? 0 : 1;
    }
    std::printf(
        "%zu boards of 40 to 60 balls (seed %u): game and reference %s; routes of %.1f "
        "steps on average; %d boards with a line after the move\n",
        boards.size(), kSeed, disagreements == 0 ? "agree" : "DISAGREE",
        static_cast<double>(routeSteps) / static_cast<double>(boards.size()), boardsWithLines);
    std::printf("%zu random ball-to-cell pairs on the same boards: %d reachable\n", pairs.size(),
                reachable);
    std::fflush(stdout);
    return disagreements == 0;
}

// For the calls whose result allocates nothing.
constexpr std::size_t Board::*kNoResult = nullptr;

// Runs `call` on the boards in turn and reports its allocations per call, in all and beyond
// what its result needs.
template <typename Sample, typename Call>
void overBoards(benchmark::State& state, const std::vector<Sample>& sampled,
                std::size_t Sample::*resultCost, Call call) {
    std::size_t next = 0;
    std::size_t expected = 0;
    const std::size_t before = allocations;
    for (auto _ : state) {
        const Sample& board = sampled[next];
        call(board);
        if (resultCost != nullptr) {
            expected += board.*resultCost;
        }
        if (++next == sampled.size()) {
            next = 0;
        }
    }
    const auto total = static_cast<double>(allocations - before);
    state.counters["allocs"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    state.counters["extra_allocs"] = benchmark::Counter(total - static_cast<double>(expected),
                                                        benchmark::Counter::kAvgIterations);
}

void findPathToDevNull(benchmark::State& state) {
    const StdoutToDevNull quiet(kTableOutputBuffer);
    overBoards(state, boards, &Board::routeAllocations, [](const Board& board) {
        benchmark::DoNotOptimize(
            board.sample->before->findPath(board.sample->from, board.sample->to));
    });
}

void findPathStdoutClosed(benchmark::State& state) {
    const StdoutRedirect closed(-1);
    overBoards(state, boards, &Board::routeAllocations, [](const Board& board) {
        benchmark::DoNotOptimize(
            board.sample->before->findPath(board.sample->from, board.sample->to));
    });
}

// What findPath does besides printing its table.
void findPathSearchOnly(benchmark::State& state) {
    overBoards(state, boards, &Board::routeAllocations, [](const Board& board) {
        const PathSearch search(board.sample->before->getEmptyCells(), board.sample->from);
        benchmark::DoNotOptimize(search.routeTo(board.sample->to));
    });
}

void findPathPlainSearch(benchmark::State& state) {
    overBoards(state, boards, &Board::routeAllocations, [](const Board& board) {
        benchmark::DoNotOptimize(
            board.referenceBefore.findPathStoppingAtTarget(board.sample->from, board.sample->to));
    });
}

void findPathRandomPairsToDevNull(benchmark::State& state) {
    const StdoutToDevNull quiet(kTableOutputBuffer);
    overBoards(state, pairs, &Pair::routeAllocations, [](const Pair& pair) {
        benchmark::DoNotOptimize(pair.game->findPath(pair.from, pair.to));
    });
}

// What findPath does on the random pairs besides printing its table.
void findPathRandomPairsSearchOnly(benchmark::State& state) {
    overBoards(state, pairs, &Pair::routeAllocations, [](const Pair& pair) {
        const PathSearch search(pair.game->getEmptyCells(), pair.from);
        benchmark::DoNotOptimize(search.routeTo(pair.to));
    });
}

// The same with the buffer glibc itself gives a program started with `> /dev/null` (4 KiB here),
// as a program that does not call bufferTableOutput would have: sixteen times the write calls.
void findPathRandomPairsGlibcBuffer(benchmark::State& state) {
    const StdoutToDevNull quiet;
    overBoards(state, pairs, &Pair::routeAllocations, [](const Pair& pair) {
        benchmark::DoNotOptimize(pair.game->findPath(pair.from, pair.to));
    });
}

void findPathRandomPairsPlainSearch(benchmark::State& state) {
    overBoards(state, pairs, &Pair::routeAllocations, [](const Pair& pair) {
        benchmark::DoNotOptimize(pair.reference->findPathStoppingAtTarget(pair.from, pair.to));
    });
}

// What handing a table to stdio costs by itself: the floor under any findPath that prints.
void tableToDevNull(benchmark::State& state) {
    const StdoutToDevNull quiet(kTableOutputBuffer);
    char table[PathSearch::kTableLength];
    std::memset(table, ' ', sizeof table);
    for (auto _ : state) {
        std::fwrite(table, 1, sizeof table, stdout);
        benchmark::ClobberMemory();
    }
}

void findPathReference(benchmark::State& state) {
    // Uses the board prepared in main, so converting the game into the reference's form is not
    // part of the time.
    overBoards(state, boards, &Board::routeAllocations, [](const Board& board) {
        benchmark::DoNotOptimize(
            board.referenceBefore.findPath(board.sample->from, board.sample->to));
    });
}

void getLinesAfterMove(benchmark::State& state) {
    // Runs over all boards, including those whose move completed nothing and whose result is
    // therefore empty.
    overBoards(state, boards, &Board::linesAllocations, [](const Board& board) {
        benchmark::DoNotOptimize(board.sample->after->getLines());
    });
}

void getLinesMakingALine(benchmark::State& state) {
    // Restricted to boards with a result, so each pass also pays for building the returned lines.
    overBoards(state, lineBoards, &Board::linesAllocations, [](const Board& board) {
        benchmark::DoNotOptimize(board.sample->after->getLines());
    });
}

void getLinesMakingALineReference(benchmark::State& state) {
    overBoards(state, lineBoards, &Board::linesAllocations, [](const Board& board) {
        benchmark::DoNotOptimize(board.referenceAfter.getLines());
    });
}

void getLinesReference(benchmark::State& state) {
    overBoards(state, boards, &Board::linesAllocations, [](const Board& board) {
        benchmark::DoNotOptimize(board.referenceAfter.getLines());
    });
}

void undoCopyIntoBackup(benchmark::State& state) {
    Game* backup = ownedGame(Game::create());
    // The board view's backup has been copied into before: that is the copy of every move.
    *backup = *boards.front().sample->before;
    overBoards(state, boards, kNoResult, [backup](const Board& board) {
        *backup = *board.sample->before;
        benchmark::ClobberMemory();
    });
    backup->release();
}

void undoCopyReference(benchmark::State& state) {
    PlainGame backup{};
    overBoards(state, boards, kNoResult, [&backup](const Board& board) {
        benchmark::DoNotOptimize(backup = board.plain);
        benchmark::ClobberMemory();
    });
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // --check_only: build the boards and compare with the reference, time nothing (the tests
    // run it so, to keep the comparison honest under the sanitizers).
    bool checkOnly = false;
    argc = static_cast<int>(std::remove_if(argv + 1, argv + argc,
                                           [&](const char* argument) {
                                               return checkOnly |=
                                                      std::strcmp(argument, "--check_only") == 0;
                                           }) -
                            argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const MidGameBoards samples(kBoardCount, kSeed);
    for (const MidGameSample& sample : samples.samples()) {
        Board board{&sample,
                    ReferenceBoard(*sample.before),
                    ReferenceBoard(*sample.after),
                    plainCopyOf(*sample.before),
                    0,
                    0};
        board.routeAllocations =
            resultAllocations(board.referenceBefore.findPath(sample.from, sample.to));
        board.linesAllocations = resultAllocations(board.referenceAfter.getLines());
        boards.push_back(board);
        if (board.linesAllocations > 0) {
            lineBoards.push_back(board);
        }
    }
    pairs = randomPairs(boards);
    if (!agreeOnEveryBoard()) {
        return 1;
    }
    if (checkOnly) {
        return 0;
    }

    const struct {
        const char* name;
        void (*run)(benchmark::State&);
    } benchmarks[] = {
        {"findPath/stdout_to_dev_null", findPathToDevNull},
        {"findPath/stdout_closed", findPathStdoutClosed},
        {"findPath/search_only", findPathSearchOnly},
        {"findPath/reference", findPathReference},
        {"findPath/plain_search", findPathPlainSearch},
        {"findPath/random_pairs_to_dev_null", findPathRandomPairsToDevNull},
        {"findPath/random_pairs_search_only", findPathRandomPairsSearchOnly},
        {"findPath/random_pairs_glibc_stdout_buffer", findPathRandomPairsGlibcBuffer},
        {"findPath/random_pairs_plain_search", findPathRandomPairsPlainSearch},
        {"findPath/table_only_to_dev_null", tableToDevNull},
        {"getLines/after_move", getLinesAfterMove},
        {"getLines/reference", getLinesReference},
        {"getLines/move_made_a_line", getLinesMakingALine},
        {"getLines/move_made_a_line_reference", getLinesMakingALineReference},
        {"undoCopy/into_backup", undoCopyIntoBackup},
        {"undoCopy/reference", undoCopyReference},
    };
    for (const auto& entry : benchmarks) {
        benchmark::RegisterBenchmark(entry.name, entry.run)->Unit(benchmark::kNanosecond);
    }
    RatioReporter reporter({
        {"findPath, table to /dev/null", "findPath/stdout_to_dev_null", "findPath/reference", 3},
        {"findPath, stdout closed", "findPath/stdout_closed", "findPath/reference", 0},
        {"findPath, search only", "findPath/search_only", "findPath/reference", 2},
        {"findPath, table to /dev/null, vs plain search", "findPath/stdout_to_dev_null",
         "findPath/plain_search", 3},
        {"findPath random pairs, vs plain search", "findPath/random_pairs_to_dev_null",
         "findPath/random_pairs_plain_search", 3},
        {"findPath random pairs, search only", "findPath/random_pairs_search_only",
         "findPath/random_pairs_plain_search", 0},
        {"findPath random pairs, glibc's stdout buffer",
         "findPath/random_pairs_glibc_stdout_buffer", "findPath/random_pairs_plain_search", 0},
        {"a table to /dev/null alone, vs plain search", "findPath/table_only_to_dev_null",
         "findPath/random_pairs_plain_search", 0},
        {"getLines after a move", "getLines/after_move", "getLines/reference", 1},
        {"getLines, the move made a line", "getLines/move_made_a_line",
         "getLines/move_made_a_line_reference", 1},
        {"undo copy into the backup", "undoCopy/into_backup", "undoCopy/reference", 0},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
