/*
 * Checks that a game played headless can be written as text, read back and replayed to the same
 * result, and that altered replays are refused. There are two gates: reading judges form, ranges
 * and the check line, while replaying judges whether the moves really lead to the recorded score,
 * board and end. The games come from fixed seeds and the hint's moves, so their course repeats on
 * each run. Random numbers come from one shared generator, which several tests set by hand before
 * drawing. The last tests cover the daily seeds and the hint itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "headless/TemporaryFolder.h"
#include "model/BoardText.h"
#include "model/DailySeed.h"
#include "model/HeadlessGame.h"
#include "model/Hint.h"
#include "model/ModelTestSupport.h"
#include "model/RandomState.h"
#include "model/Replay.h"
#include "model/ReplayCheck.h"
#include "model/TurnEngine.h"
#include "support/LogCapture.h"

// Replays: recorded as the game is played, written and read back, played again to the same end,
// and refused when anything in them was changed.
namespace {

// A whole game of the mode by the hint's moves; one still going after `moves` moves is ended by
// the player, except a time game, which is left to run out its clock.
Replay playedGame(GameMode mode, uint64_t seed, int moves) {
    HeadlessGame played(mode, seed);
    // The work is in the condition: playHint makes the move and reports whether it could, so the
    // body stays empty. isOver is asked first, so no hint is played in a finished game.
    for (int i = 0; i < moves && !played.isOver() && played.playHint(); ++i) {
    }
    // Ticks lower a time game's counter until the game ends by itself, and this loop relies on
    // that to finish. In the other modes it is skipped and the player's end below applies.
    while (!played.isOver() && mode == TimeMode) {
        played.tick();
    }
    if (!played.isOver()) {
        played.end();
    }
    std::optional<Replay> replay = played.takeReplay();
    // An EXPECT and a fallback value, because the fatal ASSERT macros only compile in functions
    // returning void. The test has already failed when the empty Replay is returned.
    EXPECT_TRUE(replay.has_value());
    return replay.value_or(Replay{});
}

// True only when both gates pass; the short circuit keeps checkReplay from dereferencing a replay
// that could not be read.
bool accepted(const std::string& text) {
    const std::optional<Replay> read = Replay::fromText(text);
    return read && checkReplay(*read).valid;
}

TEST(ReplayTest, EveryModePlaysAgainToTheRecordedScoreBoardAndEnd) {
    for (const GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
        const Replay replay = playedGame(mode, random_state::fromSeed(1234 + mode), 80);
        // A game without events would pass the comparisons below while proving nothing about
        // moves.
        ASSERT_FALSE(replay.events.empty()) << "mode " << mode;
        const std::optional<Replay> read = Replay::fromText(replay.toText());
        ASSERT_TRUE(read.has_value()) << "mode " << mode;
        EXPECT_EQ(*read, replay) << "mode " << mode;
        // The copy read from the text is replayed, not the original, so this covers the text form
        // and the rules together.
        const ReplayVerdict verdict = checkReplay(*read);
        EXPECT_TRUE(verdict.valid) << "mode " << mode << ": " << verdict.fault;
        EXPECT_EQ(verdict.score, replay.score) << "mode " << mode;
        EXPECT_EQ(verdict.end, replay.end) << "mode " << mode;
    }
}

TEST(ReplayTest, ATamperedReplayFails) {
    // The action mode, where the second a move is made in decides when the balls grow.
    const Replay original = playedGame(ActionMode, random_state::fromSeed(77), 200);
    // The untouched replay has to pass first, or the refusals below would say nothing about the
    // changes made.
    ASSERT_TRUE(accepted(original.toText()));
    ASSERT_GT(original.score, 0);
    // Returns a reference into r.events, so callers can edit the move in place or work out its
    // index by pointer difference. Without a move after second 0 it falls back to the first event,
    // which needs a non-empty list.
    const auto firstMove = [](Replay& r) -> ReplayEvent& {
        for (ReplayEvent& event : r.events) {
            if (event.kind == ReplayEvent::Kind::Move && event.time > 0) {
                return event;
            }
        }
        return r.events.front();
    };
    struct Tamper {
        const char* name;
        std::function<void(Replay&)> change;
    };
    // The modulo keeps changed cells on the board: column 8 becomes 0, and row 6 becomes (6 + 4) %
    // 9 = 1. Such text stays well formed, so the change has to be found by playing the moves
    // again.
    const std::vector<Tamper> tampers = {
        {"changed move target",
         [&](Replay& r) { firstMove(r).to.column = (firstMove(r).to.column + 1) % 9; }},
        {"changed move source",
         [&](Replay& r) { firstMove(r).from.row = (firstMove(r).from.row + 4) % 9; }},
        {"changed seed", [](Replay& r) { r.seed ^= 1; }},
        {"changed mode", [](Replay& r) { r.mode = EndlessMode; }},
        {"changed time",
         [&](Replay& r) {
             // Copied before the loop, since the loop changes the event it came from. With a first
             // move at second 3, events from second 3 on and the duration all slide by one: order
             // and later gaps stay the same, and only the wait before that move grows.
             const int from = firstMove(r).time;
             for (ReplayEvent& event : r.events) {
                 event.time += event.time >= from ? 1 : 0;
             }
             ++r.duration;
         }},
        {"move removed",
         [&](Replay& r) { r.events.erase(r.events.begin() + (&firstMove(r) - r.events.data())); }},
        {"move added",
         [&](Replay& r) {
             // The pointer difference gives the index, which becomes an iterator for insert.
             // Passing an element of the same vector is allowed even if the insertion reallocates.
             const auto at = r.events.begin() + (&firstMove(r) - r.events.data());
             r.events.insert(at, *at);
         }},
        {"changed score", [](Replay& r) { r.score += 5; }},
        {"changed end",
         [](Replay& r) {
             // Either branch gives an end that differs from the recorded one, so the case can't
             // turn into no change at all.
             r.end = r.end == GameEnd::BoardFull ? GameEnd::PlayerEnded : GameEnd::BoardFull;
         }},
        {"changed last board", [](Replay& r) { r.board[40] = r.board[40] == '0' ? '3' : '0'; }},
        {"cut short", [](Replay& r) { r.events.resize(r.events.size() / 2); }},
    };
    for (const Tamper& tamper : tampers) {
        // Each case starts from its own copy, so the changes don't add up. The text is written
        // after the change, which leaves the contents wrong rather than the file damaged.
        Replay changed = original;
        tamper.change(changed);
        EXPECT_FALSE(accepted(changed.toText())) << tamper.name;
    }
    // Edits to the file itself are refused before anything is played.
    const std::string text = original.toText();
    std::string flipped = text;
    // The searched text is seven characters long with its newline, so + 7 lands on the first digit
    // of the score. Flipping the lowest bit turns a digit into its neighbour, such as 4 into 5, so
    // the line still holds digits but no longer fits the check.
    flipped[text.find("\nscore ") + 7] ^= 1;
    std::string truncated = text.substr(0, text.size() / 2);
    for (const std::string& damaged : {flipped, truncated}) {
        sorvel::test::LogCapture log;
        EXPECT_FALSE(Replay::fromText(damaged).has_value());
        EXPECT_EQ(log.countPrefix("Replay refused: "), 1);
    }
}

// Hostile text with a matching check line: the reader has to refuse it on its own merits.
std::string sealed(const std::string& body) {
    // The check is FNV-1a (64 bits) of everything before its line.
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : body) {
        // The cast matters where char is signed: a byte above 127 would otherwise be sign-extended
        // and flip the upper bits of the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    char line[40];
    // Sixteen digits padded with zeros; with the word, the space, the newline and the terminator
    // that is 24 characters, well inside the buffer.
    std::snprintf(line, sizeof line, "check %016llx\n", static_cast<unsigned long long>(hash));
    return body + line;
}

TEST(ReplayTest, HostileTextIsRefusedWithALogLine) {
    // A minimal replay with one move at second 2 of 5. It is only read in this test, never played,
    // so it needs the right form but not a possible game.
    Replay one;
    one.board = std::string(81, '0');
    one.end = GameEnd::BoardFull;
    one.duration = 5;
    one.events.push_back(ReplayEvent{2, ReplayEvent::Kind::Move, Cell(0, 0), Cell(1, 1), 0});
    std::string good = one.toText();
    // Cuts off the check line, so that sealed can add one that fits the edited body.
    good = good.substr(0, good.rfind("check "));
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string body = good;
        // The pattern has to occur in the text: find would otherwise return npos and replace would
        // throw out_of_range, so an outdated pattern fails the test instead of passing unnoticed.
        body.replace(body.find(from), from.size(), to);
        return sealed(body);
    };
    // Apart from the empty text and the missing last newline, each case carries a fitting check
    // line and breaks one rule. The event at second 6 lies past the duration of 5, column 9 is one
    // past the last column, and 3153600000 is 100 * 365 * 86400 seconds.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"no newline at the end", sealed(good).substr(0, sealed(good).size() - 1)},
        {"another version", replaced("sorvel replay 1", "sorvel replay 9")},
        {"mode out of range", replaced("mode 0", "mode 7")},
        {"negative score", replaced("score 0", "score -4")},
        {"seed too wide", replaced("seed 000000000000", "seed 1000000000000")},
        {"short board", replaced(std::string(81, '0'), std::string(80, '0'))},
        {"board not hex", replaced(std::string(81, '0'), std::string(80, '0') + "z")},
        {"count too large", replaced("events 1", "events 99999999999")},
        {"more events than counted", replaced("events 1", "events 0")},
        {"fewer events than counted", replaced("events 1", "events 2")},
        {"cell off the board", replaced("2 m 0 0 1 1", "2 m 0 0 1 9")},
        {"unknown kind", replaced("2 m 0 0 1 1", "2 q")},
        {"event after the end", replaced("2 m 0 0 1 1", "6 m 0 0 1 1")},
        {"two spaces", replaced("2 m 0 0 1 1", "2 m 0  0 1 1")},
        {"plus sign", replaced("score 0", "score +0")},
        {"leading zero", replaced("duration 5", "duration 05")},
        {"upper-case seed", replaced("seed 000000000000", "seed 00000000000A")},
        {"short seed", replaced("seed 000000000000", "seed 0")},
        {"a hundred years of play", replaced("duration 5", "duration 3153600000")},
    };
    // Shows that the unedited body and the hash above are accepted, so each refusal below is due
    // to its own edit.
    ASSERT_TRUE(Replay::fromText(sealed(good)).has_value());
    for (const auto& [name, text] : cases) {
        sorvel::test::LogCapture log;
        EXPECT_FALSE(Replay::fromText(text).has_value()) << name;
        EXPECT_EQ(log.countPrefix("Replay refused: "), 1) << name;
    }
}

// A game stopped halfway and rebuilt from its replay so far is the same game, with the generator
// where it was, so the balls still to come are the same; its recording goes on from there, and
// only for the game it belongs to.
TEST(ReplayTest, AGameRebuiltFromItsReplaySoFarGoesOnAsIfNeverStopped) {
    for (const GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
        SCOPED_TRACE(mode);
        HeadlessGame played(mode, random_state::fromSeed(77 + mode));
        for (int i = 0; i < 12 && played.playHint(); ++i) {
        }
        ASSERT_FALSE(played.isOver());
        // Taken before anything else can draw, as this is the state the rebuilt game has to reach.
        const uint64_t generator = random_state::current();
        const std::optional<Replay> soFar = played.replaySoFar();
        ASSERT_TRUE(soFar.has_value());
        EXPECT_EQ(soFar->end, GameEnd::NotOver);
        const std::optional<Replay> read = Replay::fromText(soFar->toText());
        ASSERT_TRUE(read.has_value());

        random_state::set(random_state::fromSeed(5));  // other games drew meanwhile
        Game rebuilt;
        EXPECT_EQ(playReplay(*read, rebuilt), "");
        EXPECT_EQ(random_state::current(), generator);
        EXPECT_EQ(boardText(rebuilt), boardText(played.getGame()));
        EXPECT_EQ(rebuilt.getScore(), played.getGame().getScore());
        EXPECT_EQ(rebuilt.getDuration(), played.getGame().getDuration());
        EXPECT_EQ(rebuilt.getCounter(), played.getGame().getCounter());
        for (int i = 0; i < Game::kNextBallSlots; ++i) {
            EXPECT_EQ(rebuilt.getNextBallCell(i), played.getGame().getNextBallCell(i));
            EXPECT_EQ(rebuilt.getNextBallColor(i), played.getGame().getNextBallColor(i));
        }

        TurnEngine engine;
        engine.setRecording(true);
        engine.setGame(&rebuilt);
        // Recording is switched on, but a game rebuilt by replaying doesn't count as freshly
        // drawn, so setGame alone starts nothing.
        EXPECT_FALSE(engine.isRecording());
        Replay another = *read;
        // One changed bit of the seed makes it another game's replay; the failed attempt must also
        // leave the engine not recording.
        another.seed ^= 1;
        EXPECT_FALSE(engine.resumeRecording(another));
        EXPECT_FALSE(engine.isRecording());
        ASSERT_TRUE(engine.resumeRecording(*read));
        const std::optional<Replay> goesOn = engine.recordingSoFar();
        ASSERT_TRUE(goesOn.has_value());
        // Resuming keeps the earlier events and adds one Backup event at the end.
        ASSERT_EQ(goesOn->events.size(), read->events.size() + 1);
        EXPECT_EQ(goesOn->events.back().kind, ReplayEvent::Kind::Backup);
    }
}

TEST(ReplayTest, OnlyAFreshlyDrawnGameIsRecordedAndABoardSetAgainKeepsItsRecording) {
    Game fresh;
    random_state::set(random_state::fromSeed(9));
    fresh.generateDefault();
    // A game read from a slot file, into an object that had been drawn afresh before.
    const engine::headless::TemporaryFolder folder;
    const std::string slot = folder.file("slot.sav");
    ASSERT_TRUE(fresh.saveGame(slot));
    Game loaded;
    random_state::set(random_state::fromSeed(10));
    loaded.generateDefault();
    ASSERT_TRUE(loaded.openGame(slot));
    TurnEngine engine;
    engine.setRecording(true);
    engine.setGame(&loaded);
    // The loaded object was drawn afresh first, so this fails if openGame leaves that mark
    // standing.
    EXPECT_FALSE(engine.isRecording());
    engine.setGame(&fresh);
    ASSERT_TRUE(engine.isRecording());
    engine.setGame(&fresh);  // the screen came back from the pause
    fresh.setGameEnd(GameEnd::PlayerEnded);
    const std::optional<Replay> replay = engine.takeReplay();
    ASSERT_TRUE(replay.has_value());
    // Setting the same game twice leaves one Backup event and no second recording.
    ASSERT_EQ(replay->events.size(), 1u);
    EXPECT_EQ(replay->events[0].kind, ReplayEvent::Kind::Backup);
    // Taking the replay hands it over, so a second call finds nothing.
    EXPECT_FALSE(engine.takeReplay().has_value());
}

TEST(DailySeedTest, OneSeedPerDayAndModeTheSameForEveryone) {
    EXPECT_EQ(daily_seed::dayNumber(1970, 1, 1), 0);
    // 30 years of 365 days make 10950, the leap days from 1972 to 1996 add 7, and January and
    // February of 2000 add 31 + 29: 11017.
    EXPECT_EQ(daily_seed::dayNumber(2000, 3, 1), 11017);
    EXPECT_EQ(daily_seed::dayNumber(2024, 2, 29) + 1, daily_seed::dayNumber(2024, 3, 1));
    const int64_t day = daily_seed::dayNumber(2026, 12, 30);
    EXPECT_EQ(daily_seed::forDay(day, TimeMode), daily_seed::forDay(day, TimeMode));
    // The whole UTC day has one seed, the next second another.
    const std::time_t midnight = static_cast<std::time_t>(day) * 86400;
    EXPECT_EQ(daily_seed::forMoment(midnight, MoveMode), daily_seed::forDay(day, MoveMode));
    EXPECT_EQ(daily_seed::forMoment(midnight + 86399, MoveMode), daily_seed::forDay(day, MoveMode));
    EXPECT_NE(daily_seed::forMoment(midnight + 86400, MoveMode), daily_seed::forDay(day, MoveMode));
    std::set<uint64_t> seen;
    // 800 days in four modes give 3200 seeds; insert reports false in second as soon as one
    // repeats.
    for (int64_t d = day - 400; d < day + 400; ++d) {
        for (const GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
            EXPECT_TRUE(seen.insert(daily_seed::forDay(d, mode)).second) << d << " " << mode;
        }
    }
}

TEST(HintTest, CompletesALineAndDrawsNoRandomNumber) {
    using sorvel::test::placeBalls;
    sorvel::test::GamePtr game = sorvel::test::makeGame(MoveMode);
    // The row starts at the board's edge, so (4, 4) is the only cell that extends it to five, and
    // (0, 8) holds the only other ball of colour 2.
    placeBalls(*game, {{4, 0, 2}, {4, 1, 2}, {4, 2, 2}, {4, 3, 2}, {0, 8, 2}, {8, 8, 5}});
    game->setCounter(10);
    // A draw by the hint would change the balls still to come, so the generator is compared as
    // well as the board.
    const uint64_t before = random_state::current();
    const std::string board = boardText(*game);
    const std::optional<HintMove> hint = findHint(*game);
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(hint->from, Cell(0, 8));
    EXPECT_EQ(hint->to, Cell(4, 4));
    EXPECT_EQ(random_state::current(), before);
    EXPECT_EQ(boardText(*game), board);
    game->setGameEnd(GameEnd::BoardFull);
    EXPECT_FALSE(findHint(*game).has_value());
}

TEST(HintTest, HintedMoveGamesScore) {
    // A random mover scores about nothing in sixty moves; the benchmark has the figures.
    int hinted = 0;
    for (long seed = 1; seed <= 4; ++seed) {
        hinted += playedGame(MoveMode, random_state::fromSeed(seed), 60).score;
    }
    // The four scores are added up: the games have to bring more than 20 points each on average,
    // so a single weak game doesn't fail the test.
    EXPECT_GT(hinted, 4 * 20);
}

}  // namespace
