// Reading and writing games as property lists: the slot format of the save slots and the
// compact format of the counts and the board.

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"
#include "model/DateText.h"
#include "model/Game.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

constexpr int kCompactCharBase = 33;  // '!' is an empty cell

Value numberText(int value) {
    return Value(std::to_string(value));
}

// A stored number: the decimal text we write, or an integer a hand-edited file may hold.
// Anything else is damage rather than a silent 0.
std::optional<int> parseNumber(const Value& value) {
    if (value.isInteger()) {
        const std::int64_t number = value.asInt64();
        if (number < INT_MIN || number > INT_MAX) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (!value.isString()) {
        return std::nullopt;
    }
    const std::string text = value.asString();
    if (text.empty()) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || number < INT_MIN || number > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// A missing counter reads as 0, as files from before a key existed need.
std::optional<int> readCounter(const ValueMap& map, const char* key) {
    const Value* value = map.find(key);
    return value == nullptr ? std::optional<int>(0) : parseNumber(*value);
}

// The compact format stores integers; a real is taken only when it is a whole number that fits,
// since anything else has no int to stand for it.
std::optional<int> readCompactNumber(const ValueMap& map, const char* key) {
    const Value* value = map.find(key);
    if (value == nullptr || !value->isReal()) {
        return readCounter(map, key);
    }
    const double real = value->asDouble();
    if (!(real >= INT_MIN && real <= INT_MAX) || real != std::trunc(real)) {
        return std::nullopt;
    }
    return static_cast<int>(real);
}

struct SlotContents {
    int numbers[7] = {};
    int hints = 0;
    int grid[Game::kCellCount] = {};
    std::vector<Cell> nextCells;
    int nextColors[Game::kNextBallSlots] = {};
};

// Written only for a game that used hints, so a game without keeps the files it always had.
constexpr const char* kHintsKey = "hints";

constexpr const char* kCounterKeys[7] = {"mode",     "score",   "move_count", "line_count",
                                         "duration", "counter", "combo"};

// Reads the whole file into `out`; 0 or the reason it cannot be used.
int readSlot(const ValueMap& map, SlotContents& out) {
    for (int i = 0; i < 7; ++i) {
        const std::optional<int> number = readCounter(map, kCounterKeys[i]);
        if (!number) {
            return Game::FileBadNumber;
        }
        out.numbers[i] = *number;
    }
    // Files from before hints were counted have no key: no hints.
    const std::optional<int> hints = readCounter(map, kHintsKey);
    if (!hints || *hints < 0) {
        return Game::FileBadNumber;
    }
    out.hints = *hints;

    const Value* balls = map.find("balls");
    if (balls == nullptr || !balls->isVector()) {
        return Game::FileNoBoard;
    }
    const ValueVector& rows = balls->asVector();
    if (rows.size() < Game::kBoardSize) {
        return Game::FileShortBoard;
    }
    for (int row = 0; row < Game::kBoardSize; ++row) {
        if (!rows[row].isVector() || rows[row].asVector().size() < Game::kBoardSize) {
            return Game::FileShortBoard;
        }
        const ValueVector& cells = rows[row].asVector();
        for (int column = 0; column < Game::kBoardSize; ++column) {
            const std::optional<int> value = parseNumber(cells[column]);
            if (!value || *value < 0 || *value > Game::kMaxBallValue) {
                return Game::FileBadCell;
            }
            out.grid[row * Game::kBoardSize + column] = *value;
        }
    }

    const Value* next = map.find("next_balls");
    if (next == nullptr || !next->isVector()) {
        return Game::FileNoNextBalls;
    }
    const ValueVector& entries = next->asVector();
    if (entries.size() > Game::kNextBallSlots) {
        return Game::FileTooManyNextBalls;
    }
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (!entries[k].isVector() || entries[k].asVector().size() < 3) {
            return Game::FileShortNextBall;
        }
        const ValueVector& entry = entries[k].asVector();
        const std::optional<int> row = parseNumber(entry[0]);
        const std::optional<int> column = parseNumber(entry[1]);
        const std::optional<int> color = parseNumber(entry[2]);
        if (!row || !column || !color) {
            return Game::FileBadNumber;
        }
        const Cell cell(*row, *column);
        if (*row < 0 || *row >= Game::kBoardSize || *column < 0 || *column >= Game::kBoardSize) {
            return Game::FileBadNextBallCell;
        }
        for (const Cell& seen : out.nextCells) {
            if (seen == cell) {
                return Game::FileBadNextBallCell;
            }
        }
        if (*color < 1 || *color > Game::kMaxBallValue) {
            return Game::FileBadNextBallColor;
        }
        out.nextCells.push_back(cell);
        out.nextColors[k] = *color;
    }
    return 0;
}

}  // namespace

bool Game::saveGame(std::string path) {
    engine::log("Save game at: %s", path.c_str());
    ValueMap map;
    map.set("mode", numberText(gameMode));
    map.set("score", numberText(score));
    map.set("move_count", numberText(moveCount));
    map.set("line_count", numberText(lineCount));
    map.set("duration", numberText(duration));
    map.set("counter", numberText(counter));
    map.set("combo", numberText(combo));
    if (hintCount > 0) {
        map.set(kHintsKey, numberText(hintCount));
    }
    ValueVector rows;
    for (int row = 0; row < kBoardSize; ++row) {
        ValueVector cells;
        for (int column = 0; column < kBoardSize; ++column) {
            cells.push_back(numberText(grid[indexOf(row, column)]));
        }
        rows.push_back(Value(std::move(cells)));
    }
    map.set("balls", Value(std::move(rows)));
    ValueVector next;
    for (std::size_t k = 0; k < nextBallCells.size(); ++k) {
        // The list never outgrows the colour slots in play; a longer one would not read back.
        if (k >= static_cast<std::size_t>(kNextBallSlots)) {
            break;
        }
        next.push_back(
            Value(ValueVector{numberText(nextBallCells[k].row), numberText(nextBallCells[k].column),
                              numberText(nextBallColors[k])}));
    }
    map.set("next_balls", Value(std::move(next)));

    // FileUtils replaces the file atomically, so a crash here keeps the previous save.
    const bool written = engine::FileUtils::getInstance()->writeValueMapToFile(map, path);
    engine::log("Save file result: %s", written ? "SUCCESS" : "FAIL");
    return written;
}

bool Game::openGame(std::string path) {
    engine::log("Open game from file: %s", path.c_str());
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        std::perror(path.c_str());
        return false;
    }

    // Only content that was read and found wanting is damage: a file that cannot be opened now
    // (no descriptor free, no permission) may be a good save, so it stays.
    const std::optional<std::vector<unsigned char>> data =
        S_ISREG(status.st_mode) ? engine::FileUtils::getInstance()->getDataFromFile(path)
                                : std::nullopt;
    const std::optional<Value> root =
        data ? engine::Plist::parse(
                   std::string_view(reinterpret_cast<const char*>(data->data()), data->size()))
             : std::nullopt;

    std::tm modified{};
    localtime_r(&status.st_mtime, &modified);
    const std::string modifiedDate = dateText(modified);
    engine::log("Modified Time: %d/%d/%d", modified.tm_mday, modified.tm_mon + 1,
                modified.tm_year + 1900);
    char stamp[64] = {};
    if (asctime_r(&modified, stamp) != nullptr) {
        // asctime ends its text with a newline; the log adds its own.
        std::string text(stamp);
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        engine::log("Modified Time: %s", text.c_str());
    }

    // Everything is read and checked before the game changes, so a damaged file leaves it whole.
    SlotContents contents;
    const int error = !data                   ? int(FileCannotRead)
                      : root && root->isMap() ? readSlot(root->asMap(), contents)
                                              : int(FileUnreadable);
    if (error != 0) {
        engine::log("Error when open open game: %d", error);
        if (error != FileCannotRead) {
            engine::FileUtils::getInstance()->removeFile(path);
        }
        return false;
    }

    lastModified = modifiedDate;
    // The position is the file's now: where its balls came from is not known.
    randomStart.reset();
    gameMode = static_cast<GameMode>(contents.numbers[0]);
    score = contents.numbers[1];
    moveCount = contents.numbers[2];
    lineCount = contents.numbers[3];
    duration = contents.numbers[4];
    counter = contents.numbers[5];
    combo = contents.numbers[6];
    hintCount = contents.hints;
    std::copy(std::begin(contents.grid), std::end(contents.grid), std::begin(grid));
    masks = masksOf(grid);
    nextBallCells = contents.nextCells;
    for (std::size_t k = 0; k < nextBallCells.size(); ++k) {
        nextBallColors[k] = contents.nextColors[k];
    }
    return true;
}

bool Game::writeToFile(std::string path) {
    ValueMap map;
    map.set("game_mode", Value(static_cast<int>(gameMode)));
    map.set("score", Value(score));
    map.set("move_count", Value(moveCount));
    map.set("line_count", Value(lineCount));
    map.set("duration", Value(duration));
    std::string text(kCellCount, '!');
    for (int index = 0; index < kCellCount; ++index) {
        text[index] = static_cast<char>(grid[index] + kCompactCharBase);
    }
    map.set("grid", Value(text));
    return engine::FileUtils::getInstance()->writeValueMapToFile(map, path);
}

Game* Game::createWithContentsOfFile(std::string path) {
    const ValueMap map = engine::FileUtils::getInstance()->getValueMapFromFile(path);
    if (map.empty()) {
        return nullptr;
    }
    Game* game = Game::create();
    if (game == nullptr) {
        return nullptr;
    }
    int numbers[5] = {};
    constexpr const char* kKeys[5] = {"duration", "game_mode", "line_count", "move_count", "score"};
    for (int i = 0; i < 5; ++i) {
        const std::optional<int> number = readCompactNumber(map, kKeys[i]);
        if (!number) {
            engine::logWarning("Game: %s holds no int under \"%s\"", path.c_str(), kKeys[i]);
            return nullptr;
        }
        numbers[i] = *number;
    }
    game->setDuration(numbers[0]);
    game->setGameMode(static_cast<GameMode>(numbers[1]));
    game->setLineCount(numbers[2]);
    game->setMoveCount(numbers[3]);
    game->setScore(numbers[4]);

    const Value* gridValue = map.find("grid");
    const std::string text = gridValue != nullptr ? gridValue->asString() : std::string();
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const std::size_t index = static_cast<std::size_t>(row * kBoardSize + column);
            // A short grid or a character that is no cell value cannot be shown; refuse the
            // file rather than read past the text or hold an undrawable cell.
            const int value = index < text.size()
                                  ? static_cast<unsigned char>(text[index]) - kCompactCharBase
                                  : -1;
            if (value < 0 || value > kMaxBallValue || !game->makeComp(row, column, value)) {
                return nullptr;
            }
        }
    }
    return game;
}

bool Game::makeComp(int row, int column, int value) {
    if (!isValid(row, column)) {
        return false;
    }
    storeCell(row, column, value);
    return true;
}
