#include "model/Game.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/Ref.h"
#include "model/PathSearch.h"

Game* Game::create() {
    return engine::createAutoreleased<Game>();
}

Game* Game::create(GameMode mode) {
    Game* game = create();
    if (game != nullptr) {
        game->setGameMode(mode);
    }
    return game;
}

Game& Game::operator=(const Game& other) {
    if (this == &other) {
        return *this;
    }
    // The reference count stays ours: the backup is a separate object with its own owners.
    gameMode = other.gameMode;
    score = other.score;
    moveCount = other.moveCount;
    lineCount = other.lineCount;
    duration = other.duration;
    counter = other.counter;
    combo = other.combo;
    gameEnd = other.gameEnd;
    lastModified = other.lastModified;
    std::copy(std::begin(other.grid), std::end(other.grid), std::begin(grid));
    std::copy(std::begin(other.nextBallColors), std::end(other.nextBallColors),
              std::begin(nextBallColors));
    nextBallCells = other.nextBallCells;
    return *this;
}

bool Game::init() {
    gameMode = MoveMode;
    score = 0;
    moveCount = 0;
    lineCount = 0;
    duration = 0;
    combo = 0;
    gameEnd = GameEnd::NotOver;
    lastModified.clear();
    std::fill(std::begin(grid), std::end(grid), 0);
    return true;
}

bool Game::isValid(int row, int column) const {
    return row >= 0 && row < kBoardSize && column >= 0 && column < kBoardSize;
}

bool Game::isEmpty(int row, int column) const {
    return isValid(row, column) && grid[indexOf(row, column)] == 0;
}

// Every ball may be selected; the turn states still ask, so a rule can be added here.
bool Game::isMovable(int row, int column) const {
    return true;
}

int Game::getValue(int row, int column) const {
    return isValid(row, column) ? grid[indexOf(row, column)] : 0;
}

int Game::getBall(int row, int column) const {
    return getValue(row, column) & kMaxBallValue;
}

bool Game::addBall(const Cell& cell, int value) {
    if (value <= 0 || value > kMaxBallValue || !isValid(cell) || !isEmpty(cell)) {
        return false;
    }
    grid[indexOf(cell.row, cell.column)] = value;
    return true;
}

void Game::removeBall(const Cell& cell) {
    if (isValid(cell)) {
        grid[indexOf(cell.row, cell.column)] = 0;
    }
}

void Game::moveBall(const Cell& from, const Cell& to) {
    // Off-board cells would write outside the grid, and a move onto itself would wipe the
    // ball out; both are caller mistakes that must not cost the board anything.
    if (!isValid(from) || !isValid(to) || from == to) {
        return;
    }
    grid[indexOf(to.row, to.column)] = grid[indexOf(from.row, from.column)];
    grid[indexOf(from.row, from.column)] = 0;
}

int Game::getBallCount() const {
    return static_cast<int>(
        std::count_if(std::begin(grid), std::end(grid), [](int value) { return value != 0; }));
}

int Game::getEmptyCount() const {
    return kCellCount - getBallCount();
}

// A mode outside 0..3 can only come from a damaged saved game. Its counter means nothing we
// know of, so it is treated like the modes whose counter decides nothing: the game ends when
// the board is full. That end always comes (the board fills up when nothing more can be
// announced), whereas trusting the counter could end the game at once or never.
bool Game::isGameOver() const {
    switch (gameMode) {
        case MoveMode:
        case TimeMode:
            return counter <= 0;
        case ActionMode:
        case EndlessMode:
        default:
            return getEmptyCount() == 0;
    }
}

// --- Ball generation ---

namespace {
int colorDraw() {
    return static_cast<int>(lrand48() % Game::kColorCount) + 1;
}
}  // namespace

int Game::drawEmptyOrdinal() const {
    return static_cast<int>(lrand48() % getEmptyCount()) + 1;
}

Cell Game::emptyCellAt(int ordinal) const {
    int seen = 0;
    for (int index = 0; index < kCellCount; ++index) {
        if (grid[index] == 0 && ++seen == ordinal) {
            return Cell(index / kBoardSize, index % kBoardSize);
        }
    }
    return Cell();
}

void Game::generateDefault() {
    generateNextBalls();
    for (int i = 0; i < kNextBallSlots && i < getNextBallCount(); ++i) {
        addBall(nextBallCells[i], nextBallColors[i]);
    }
    generateNextBalls();
    switch (gameMode) {
        case MoveMode:
            counter = kMoveModeCounter;
            break;
        case TimeMode:
            counter = kTimeModeCounter;
            break;
        case ActionMode:
            counter = kActionModeCounter;
            break;
        case EndlessMode:
            counter = kEndlessModeCounter;
            break;
        default:
            break;
    }
}

int Game::generateNextBalls() {
    nextBallCells.clear();
    // All three colours are drawn whatever the number of free cells, which keeps the draw
    // sequence of a seed independent of how full the board is.
    for (int& color : nextBallColors) {
        color = colorDraw();
    }
    const int emptyCount = getEmptyCount();
    const int wanted = std::min(emptyCount, kNextBallSlots);
    std::set<int> ordinals;
    while (static_cast<int>(ordinals.size()) < wanted) {
        ordinals.insert(drawEmptyOrdinal());
    }
    // Ascending ordinals give the cells in row-major order; colour i goes with the i-th cell.
    for (int ordinal : ordinals) {
        nextBallCells.push_back(emptyCellAt(ordinal));
    }
    return wanted;
}

void Game::changeNextBallCell(int index) {
    if (index < 0 || index >= getNextBallCount()) {
        return;
    }
    // Only loop when some empty cell is free of the other announced balls; otherwise (a full
    // board or a damaged saved game) no draw could ever succeed.
    const auto takenByOther = [&](const Cell& cell) {
        for (int other = 0; other < getNextBallCount(); ++other) {
            if (other != index && nextBallCells[other] == cell) {
                return true;
            }
        }
        return false;
    };
    bool possible = false;
    for (int ordinal = 1; ordinal <= getEmptyCount() && !possible; ++ordinal) {
        possible = !takenByOther(emptyCellAt(ordinal));
    }
    if (!possible) {
        return;
    }
    do {
        nextBallCells[index] = emptyCellAt(drawEmptyOrdinal());
    } while (takenByOther(nextBallCells[index]));
}

int Game::getNextBallCount() const {
    return static_cast<int>(nextBallCells.size());
}

// Out-of-range indexes read as nothing rather than outside the arrays.
Cell Game::getNextBallCell(int index) const {
    return index >= 0 && index < getNextBallCount() ? nextBallCells[index] : Cell();
}

int Game::getNextBallColor(int index) const {
    return index >= 0 && index < kNextBallSlots ? nextBallColors[index] : 0;
}

void Game::fillFromPicture(const char* const picture[kBoardSize]) {
    // The picture is drawn top row first, the way the board looks on screen.
    for (int pictureRow = 0; pictureRow < kBoardSize; ++pictureRow) {
        const int row = kBoardSize - 1 - pictureRow;
        for (int column = 0; column < kBoardSize; ++column) {
            grid[indexOf(row, column)] = picture[pictureRow][column] - '0';
        }
    }
    // The picture replaces the whole board, so cells announced for the old one mean nothing;
    // keeping them would also push the list past its three colours.
    nextBallCells.assign(1, Cell(4, 0));
    nextBallColors[0] = 1;
}

void Game::generateTest1() {
    static const char* const picture[kBoardSize] = {
        "000000000", "000000000", "000000000", "000000000", "000000000",
        "100000000", "100000000", "110000000", "110000000",
    };
    fillFromPicture(picture);
}

void Game::generateTest2() {
    static const char* const picture[kBoardSize] = {
        "000000000", "000000000", "000000000", "000000000", "011110000",
        "100000000", "100000000", "110000000", "110000000",
    };
    fillFromPicture(picture);
}

// --- Path finding ---

std::vector<Cell> Game::findPath(const Cell& from, const Cell& to) const {
    if (!isValid(from) || !isValid(to)) {
        return {};
    }
    const PathSearch search(*this, from);
    // The distance table goes to standard output: a quick look at why a move was refused.
    search.writeTable(stdout);
    return search.routeTo(to);
}

// --- Lines and scoring ---

namespace {

struct Direction {
    int rowStep;
    int columnStep;
};

// Horizontal, vertical, main diagonal, sub-diagonal: the order of lines that start at one cell.
constexpr Direction kLineDirections[] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};

constexpr bool onBoard(int row, int column) {
    return row >= 0 && row < Game::kBoardSize && column >= 0 && column < Game::kBoardSize;
}

// The board line (row, column or diagonal) through a cell along a direction: the cell's index
// in the board array, the index step between neighbours on the line, and how many cells the line
// has before and after the cell.
struct LineSpan {
    int index;
    int stride;
    int before;
    int after;
};

constexpr LineSpan spanThrough(int row, int column, Direction direction) {
    const auto [rowStep, columnStep] = direction;
    LineSpan span{row * Game::kBoardSize + column, rowStep * Game::kBoardSize + columnStep, 0, 0};
    while (onBoard(row - (span.before + 1) * rowStep, column - (span.before + 1) * columnStep)) {
        ++span.before;
    }
    while (onBoard(row + (span.after + 1) * rowStep, column + (span.after + 1) * columnStep)) {
        ++span.after;
    }
    return span;
}

// A maximal run of equal stored values: the index of its first cell (lowest row, for a row its
// leftmost cell) and its length, 0 through an empty cell.
struct Run {
    int index;
    int length;
};

Run runThrough(const int* grid, const LineSpan& span) {
    // The raw value, not the colour bits: only balls stored alike make a line.
    const int value = grid[span.index];
    if (value <= 0) {
        return {span.index, 0};
    }
    int before = 0;
    while (before < span.before && grid[span.index - (before + 1) * span.stride] == value) {
        ++before;
    }
    int after = 0;
    while (after < span.after && grid[span.index + (after + 1) * span.stride] == value) {
        ++after;
    }
    return {span.index - before * span.stride, before + after + 1};
}

std::vector<Cell> cellsOf(const Run& run, int stride) {
    std::vector<Cell> cells;
    cells.reserve(static_cast<std::size_t>(run.length));
    for (int k = 0, index = run.index; k < run.length; ++k, index += stride) {
        cells.emplace_back(index / Game::kBoardSize, index % Game::kBoardSize);
    }
    return cells;
}

std::vector<Cell> lineThrough(const int* grid, const Cell& cell, Direction direction) {
    if (!onBoard(cell.row, cell.column)) {
        return {};
    }
    const LineSpan span = spanThrough(cell.row, cell.column, direction);
    return cellsOf(runThrough(grid, span), span.stride);
}

// A board line holds at most nine cells, so a run of five or more on it always covers its middle
// cell: getLines looks at every line of five or more cells from its middle only.
struct LineProbe {
    int direction;
    LineSpan span;
};

constexpr int kLineProbeCount = 4 * Game::kBoardSize;

constexpr std::array<LineProbe, kLineProbeCount> kLineProbes = [] {
    std::array<LineProbe, kLineProbeCount> probes{};
    std::size_t count = 0;
    for (int direction = 0; direction < 4; ++direction) {
        for (int row = 0; row < Game::kBoardSize; ++row) {
            for (int column = 0; column < Game::kBoardSize; ++column) {
                const LineSpan span = spanThrough(row, column, kLineDirections[direction]);
                const int length = span.before + 1 + span.after;
                if (length >= Game::kMinLineLength && span.before == length / 2) {
                    probes.at(count++) = {direction, span};
                }
            }
        }
    }
    // Either fault stops the build.
    if (count != probes.size()) {
        throw "every line of five or more cells needs its probe";
    }
    for (const LineProbe& probe : probes) {
        if (probe.span.before < 2 || probe.span.after < 2) {
            throw "mayStartLine reads two cells on each side of a probe";
        }
    }
    return probes;
}();

// A run of five or more through a line's middle covers the middle's two neighbours on one side
// at least (and every line of five or more cells has two on each side). Testing that without a
// branch lets the scan pass over most middles on one well-predicted test, where branching on
// each cell of a half-full board would guess wrong half of the time.
bool mayStartLine(const int* grid, const LineSpan& span) {
    const int* middle = grid + span.index;
    const int value = *middle;
    const bool before = (middle[-span.stride] == value) & (middle[-2 * span.stride] == value);
    const bool after = (middle[span.stride] == value) & (middle[2 * span.stride] == value);
    return (value > 0) & (before | after);
}

}  // namespace

std::vector<Cell> Game::getHorizontalLine(const Cell& cell) const {
    return lineThrough(grid, cell, kLineDirections[0]);
}

std::vector<Cell> Game::getVerticalLine(const Cell& cell) const {
    return lineThrough(grid, cell, kLineDirections[1]);
}

std::vector<Cell> Game::getMainDiagonalLine(const Cell& cell) const {
    return lineThrough(grid, cell, kLineDirections[2]);
}

std::vector<Cell> Game::getSubDiagonalLine(const Cell& cell) const {
    return lineThrough(grid, cell, kLineDirections[3]);
}

std::vector<std::vector<Cell>> Game::getLines() const {
    // A line of nine cells holds at most one run of five or more, so each probe finds at most one.
    struct Found {
        int order;
        Run run;
        int stride;
    };
    Found found[kLineProbeCount];
    int count = 0;
    for (const LineProbe& probe : kLineProbes) {
        if (!mayStartLine(grid, probe.span)) {
            continue;
        }
        const Run run = runThrough(grid, probe.span);
        if (run.length >= kMinLineLength) {
            found[count++] = {run.index * 4 + probe.direction, run, probe.span.stride};
        }
    }
    if (count == 0) {
        return {};
    }
    // Lines come in the row-major order of their first cells, and at one first cell in the order
    // of the directions.
    std::sort(found, found + count,
              [](const Found& a, const Found& b) { return a.order < b.order; });
    std::vector<std::vector<Cell>> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        lines.push_back(cellsOf(found[i].run, found[i].stride));
    }
    return lines;
}

void Game::recordLines(const std::vector<std::vector<Cell>>& lines) {
    lineCount += static_cast<int>(lines.size());
}

int Game::getBallsExploded() const {
    // Every line scores 5 points per ball beyond the fourth, so its length is its points / 5 + 4.
    return std::max(0, score / kPointsPerBall + (kMinLineLength - 1) * lineCount);
}

int Game::calculateScore(std::vector<std::vector<Cell>> lines) const {
    int total = 0;
    for (const auto& line : lines) {
        total += 5 * (static_cast<int>(line.size()) - (kMinLineLength - 1));
    }
    return total;
}
