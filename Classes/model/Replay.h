#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Cell.h"
#include "model/GameEnd.h"
#include "model/GameMode.h"

// One step the board asked of the turn engine, at the game second it happened in (the game's
// duration then). The clock's ticks are not listed: every second between two steps ticked. The
// seconds never go back, except after an undo that gave the clock back.
struct ReplayEvent {
    enum class Kind : char {
        Move = 'm',       // a move was booked: from, to
        Arrive = 'a',     // the booked ball arrived
        Finish = 'f',     // a growth's animation ran: index is its place among the pending ones
        FinishAll = 'x',  // every pending growth finished at once
        Undo = 'u',       // back to the position before the last move
        Forget = 'r',     // the pending steps were dropped (the board was rebuilt)
        Backup = 'k',     // the undo backup became the position now (the board was set again)
    };
    int time = 0;
    Kind kind = Kind::Move;
    Cell from;
    Cell to;
    int index = 0;

    friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

// A whole game as data: where its balls came from, what the player did and how it ended. The
// text form is documented in docs/replay-format.md.
struct Replay {
    static constexpr int kVersion = 1;
    // Far above a real game (an endless game of a million moves is a few events each); a file
    // with more is refused before it costs memory.
    static constexpr std::size_t kMaxEvents = 4'000'000;
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    GameMode mode = MoveMode;
    uint64_t seed = 0;  // the 48-bit random state the game was generated from
    std::vector<ReplayEvent> events;
    // How the game ended, as recorded.
    int score = 0;
    GameEnd end = GameEnd::NotOver;
    int duration = 0;
    int hints = 0;
    std::string board;  // the last position: 81 hex digits, row-major from row 0

    friend bool operator==(const Replay&, const Replay&) = default;

    std::string toText() const;
    // Nothing, and a log line "Replay refused: <why>", for text that is not a whole, intact
    // replay of this version.
    static std::optional<Replay> fromText(const std::string& text);

    bool writeToFile(const std::string& path) const;
    // Nothing (and a log line) when the file cannot be read or is no replay.
    static std::optional<Replay> readFromFile(const std::string& path);
};
