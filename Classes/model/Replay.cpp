/*
 * Turns a recorded game into text and back, refusing any text that departs from the written form.
 * toText writes the header fields in a fixed order, then one line per event, then a hash of
 * everything before it. fromText limits the size and hands over to parse, which compares the hash
 * before it reads a field and then walks the body with a Reader that keeps the first fault. Writer
 * and parser share no table of fields, so a change to the order, a name or a width must be made in
 * both.
 */
#include "model/Replay.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {

constexpr const char* kMagic = "sorvel replay";
constexpr int kBoardCells = 81;
// A hundred days of play; replaying a file's seconds must stay quick.
constexpr int kMaxTime = 10'000'000;

// The 64-bit FNV-1a hash: each byte is mixed in before the multiplication, which wraps modulo
// 2^64. The cast to unsigned char keeps bytes above 127 from being sign-extended, which would make
// the result depend on the platform's char.
uint64_t fnv1a(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Pads with zeros to at least `digits` but does not cut a wider value: hex(255, 12) is
// "0000000000ff". The buffer holds the 16 digits a 64-bit value can need.
std::string hex(uint64_t value, int digits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*" PRIx64, digits, value);
    return buffer;
}

// Reads the lines of a replay one field at a time; the first fault stops it and is kept.
class Reader {
  public:
    // Only a view is held, so the text must outlive the reader.
    explicit Reader(std::string_view body) : rest(body) {}

    const char* fault = nullptr;

    bool failed() const { return fault != nullptr; }
    // Returns false so that a caller can leave with `return fail(...)`. Outer callers may add a
    // vaguer reason on the way out; the first one, closest to the fault, stays.
    bool fail(const char* why) {
        if (fault == nullptr) {
            fault = why;
        }
        return false;
    }

    // The next line, without its newline; false at the end.
    bool nextLine(std::string_view& line) {
        // The end of the text is not a fault in itself. The caller decides whether a line was
        // still due.
        if (rest.empty()) {
            return false;
        }
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            return fail("a line without its newline");
        }
        line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        return true;
    }

    // "<name> <number>" with the number in [low, high].
    template <class Number>
    bool field(const char* name, Number low, Number high, Number& value, int base = 10) {
        std::string_view line;
        if (!nextLine(line)) {
            return fail("a field is missing");
        }
        const std::string_view prefix(name);
        // At least one character must follow the space: "mode 3" has 6 characters against a prefix
        // of 4 and passes, "mode " has 5 and is refused.
        if (line.size() <= prefix.size() + 1 || line.substr(0, prefix.size()) != prefix ||
            line[prefix.size()] != ' ') {
            return fail("a field is missing or out of order");
        }
        return number(line.substr(prefix.size() + 1), low, high, value, base);
    }

    template <class Number>
    bool number(std::string_view text, Number low, Number high, Number& value, int base = 10) {
        // One way to write each number, the way the writer writes it.
        const std::string_view digits = base == 16 ? "0123456789abcdef" : "0123456789";
        // Signs are refused, and so are leading zeros in decimal: "0" passes, "07" does not. Hex
        // keeps its leading zeros because those fields are padded, and parse checks their width
        // itself.
        if (text.empty() || text.find_first_not_of(digits) != std::string_view::npos ||
            (base == 10 && text.size() > 1 && text[0] == '0')) {
            return fail("a number is not plain digits");
        }
        const auto [end, error] =
            std::from_chars(text.data(), text.data() + text.size(), value, base);
        // Catches digits too many for the type as well, since from_chars reports overflow as an
        // error.
        if (error != std::errc() || end != text.data() + text.size()) {
            return fail("a number is not plain digits");
        }
        // The value is already stored here, so after a failure the caller must not use it.
        if (value < low || value > high) {
            return fail("a number is out of range");
        }
        return true;
    }

  private:
    std::string_view rest;
};

// Splits on single spaces; an empty word (two spaces, a space at an end) is a fault.
bool words(std::string_view line, std::vector<std::string_view>& out) {
    // An empty line yields one empty word and is refused as well. The words are views into the
    // line.
    out.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t space = line.find(' ', start);
        const std::string_view word = line.substr(
            start, space == std::string_view::npos ? std::string_view::npos : space - start);
        if (word.empty()) {
            return false;
        }
        out.push_back(word);
        if (space == std::string_view::npos) {
            return true;
        }
        start = space + 1;
    }
}

bool readEvent(Reader& reader, std::string_view line, int previousTime, ReplayEvent& event) {
    std::vector<std::string_view> parts;
    if (!words(line, parts) || parts.size() < 2 || parts[1].size() != 1) {
        return reader.fail("an event is not \"<time> <kind> ...\"");
    }
    // The previous time is the lower limit, so equal times pass and earlier ones fail.
    if (!reader.number(parts[0], previousTime, kMaxTime, event.time)) {
        return reader.fail("an event's time goes back");
    }
    // Any character is cast here; the switch turns away those that are no known kind.
    event.kind = static_cast<ReplayEvent::Kind>(parts[1][0]);
    // Counts the time and the kind. A move adds four coordinates to make 6, a finish adds its
    // index to make 3.
    std::size_t wanted = 2;
    switch (event.kind) {
        case ReplayEvent::Kind::Move:
            wanted = 6;
            break;
        case ReplayEvent::Kind::Finish:
            wanted = 3;
            break;
        case ReplayEvent::Kind::Arrive:
        case ReplayEvent::Kind::FinishAll:
        case ReplayEvent::Kind::Undo:
        case ReplayEvent::Kind::Forget:
        case ReplayEvent::Kind::Backup:
            break;
        default:
            return reader.fail("an event of an unknown kind");
    }
    if (parts.size() != wanted) {
        return reader.fail("an event has the wrong number of fields");
    }
    if (event.kind == ReplayEvent::Kind::Move) {
        return reader.number(parts[2], 0, 8, event.from.row) &&
               reader.number(parts[3], 0, 8, event.from.column) &&
               reader.number(parts[4], 0, 8, event.to.row) &&
               reader.number(parts[5], 0, 8, event.to.column);
    }
    if (event.kind == ReplayEvent::Kind::Finish) {
        return reader.number(parts[2], 0, 1'000'000, event.index);
    }
    return true;
}

std::optional<Replay> parse(std::string_view text, const char*& fault) {
    // The last line is the check of everything before it.
    fault = "the check line is missing";
    // The size test comes first, or text.size() - 2 below would wrap round for a shorter text.
    if (text.size() < 2 || text.back() != '\n') {
        return std::nullopt;
    }
    const std::size_t checkAt = text.rfind("\ncheck ", text.size() - 2);
    if (checkAt == std::string_view::npos) {
        return std::nullopt;
    }
    // The newline before "check" belongs to the body, because toText had already written it when
    // it took the hash.
    const std::string_view body = text.substr(0, checkAt + 1);
    const std::string_view checkLine = text.substr(checkAt + 1);
    Reader checkReader(checkLine);
    uint64_t check = 0;
    // The length must be exactly 6 + 16 + 1 = 23, which rules out an unpadded number and anything
    // after the check line.
    if (!checkReader.field("check", uint64_t{0}, UINT64_MAX, check, 16) ||
        checkLine.size() != std::string_view("check ").size() + 16 + 1) {
        fault = "the check line is damaged";
        return std::nullopt;
    }
    if (check != fnv1a(body)) {
        fault = "the check does not match: the file was damaged or edited";
        return std::nullopt;
    }

    Reader reader(body);
    std::string_view line;
    if (!reader.nextLine(line) ||
        line != std::string(kMagic) + " " + std::to_string(Replay::kVersion)) {
        fault = "not a replay of this version";
        return std::nullopt;
    }
    Replay replay;
    int mode = 0;
    int end = 0;
    std::size_t count = 0;
    // The chain stops at the first failure, and its result can be dropped because the reader
    // remembers the fault. The seed needs its extra step since "seed ff" reads as a valid 255:
    // written back with twelve digits it is not found in the body, so it is refused.
    reader.field("mode", 0, 3, mode) &&
        reader.field("seed", uint64_t{0}, (uint64_t{1} << 48) - 1, replay.seed, 16) &&
        (body.find("\nseed " + hex(replay.seed, 12) + "\n") != std::string_view::npos ||
         reader.fail("the seed is not twelve hex digits")) &&
        reader.field("score", 0, 2'000'000'000, replay.score) &&
        reader.field("end", 0, static_cast<int>(GameEnd::PlayerEnded), end) &&
        reader.field("duration", 0, kMaxTime, replay.duration) &&
        reader.field("hints", 0, 2'000'000'000, replay.hints);
    if (!reader.failed()) {
        // One hex digit for each cell, read as text because 81 digits fit no number type.
        if (!reader.nextLine(line) || line.substr(0, 6) != "board " ||
            line.size() != 6 + kBoardCells ||
            line.substr(6).find_first_not_of("0123456789abcdef") != std::string_view::npos) {
            reader.fail("the board line is damaged");
        } else {
            replay.board = std::string(line.substr(6));
        }
    }
    reader.failed() || reader.field("events", std::size_t{0}, Replay::kMaxEvents, count);
    if (!reader.failed()) {
        replay.mode = static_cast<GameMode>(mode);
        replay.end = static_cast<GameEnd>(end);
        // The count is only the file's claim, so the memory set aside is bounded by the body. The
        // shortest event line, a digit, a space, a kind and a newline, takes 4 bytes, so 4000
        // bytes reserve 1000 events at most.
        replay.events.reserve(std::min<std::size_t>(count, body.size() / 4));
        // The earliest time the next event may have. After an undo at 41 it drops to 0, so an
        // event at 12 may follow.
        int time = 0;
        for (std::size_t i = 0; i < count && !reader.failed(); ++i) {
            ReplayEvent event;
            if (!reader.nextLine(line)) {
                reader.fail("fewer events than announced");
                break;
            }
            if (readEvent(reader, line, time, event)) {
                // An undo gives the move-mode and endless clocks back with the position.
                time = event.kind == ReplayEvent::Kind::Undo ? 0 : event.time;
                replay.events.push_back(event);
            }
        }
        // Compares the time left by the last event alone; events before an undo may lie beyond the
        // duration, as the clock went back.
        if (!reader.failed() && time > replay.duration) {
            reader.fail("an event comes after the game's end");
        }
        if (!reader.failed() && reader.nextLine(line)) {
            reader.fail("more events than announced");
        }
    }
    if (reader.failed()) {
        // Faults are string literals, so the pointer stays valid after the reader is gone.
        fault = reader.fault;
        return std::nullopt;
    }
    return replay;
}

}  // namespace

// The board goes out as it stands, so it must already be 81 lower-case hex digits for fromText to
// accept it.
std::string Replay::toText() const {
    std::string text = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
    text += "mode " + std::to_string(static_cast<int>(mode)) + "\n";
    text += "seed " + hex(seed & ((uint64_t{1} << 48) - 1), 12) + "\n";
    text += "score " + std::to_string(score) + "\n";
    text += "end " + std::to_string(static_cast<int>(end)) + "\n";
    text += "duration " + std::to_string(duration) + "\n";
    text += "hints " + std::to_string(hints) + "\n";
    text += "board " + board + "\n";
    text += "events " + std::to_string(events.size()) + "\n";
    for (const ReplayEvent& event : events) {
        text += std::to_string(event.time) + " " + static_cast<char>(event.kind);
        if (event.kind == ReplayEvent::Kind::Move) {
            text += " " + std::to_string(event.from.row) + " " + std::to_string(event.from.column) +
                    " " + std::to_string(event.to.row) + " " + std::to_string(event.to.column);
        } else if (event.kind == ReplayEvent::Kind::Finish) {
            text += " " + std::to_string(event.index);
        }
        text += "\n";
    }
    // The whole right side is built before the append, so the hash covers the text without its own
    // line.
    text += "check " + hex(fnv1a(text), 16) + "\n";
    return text;
}

std::optional<Replay> Replay::fromText(const std::string& text) {
    // Stands as the reason when parse is not called; parse replaces it at once.
    const char* fault = "the file is too large";
    std::optional<Replay> replay;
    if (text.size() <= kMaxBytes) {
        replay = parse(text, fault);
    }
    if (!replay) {
        engine::logWarning("Replay refused: %s", fault);
    }
    return replay;
}

bool Replay::writeToFile(const std::string& path) const {
    return engine::FileUtils::getInstance()->writeStringToFile(toText(), path);
}

std::optional<Replay> Replay::readFromFile(const std::string& path) {
    const auto data = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (!data) {
        engine::logWarning("Replay refused: %s cannot be read", path.c_str());
        return std::nullopt;
    }
    return fromText(std::string(data->begin(), data->end()));
}
