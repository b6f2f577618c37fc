#include "model/Game.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/base/Ref.h"
#include "model/PathSearch.h"
#include "model/RandomState.h"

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
    hintCount = other.hintCount;
    gameEnd = other.gameEnd;
    randomStart = other.randomStart;
    lastModified = other.lastModified;
    std::copy(std::begin(other.grid), std::end(other.grid), std::begin(grid));
    masks = other.masks;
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
    hintCount = 0;
    gameEnd = GameEnd::NotOver;
    randomStart.reset();
    lastModified.clear();
    std::fill(std::begin(grid), std::end(grid), 0);
    masks = CellMasks();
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
    storeCell(cell.row, cell.column, value);
    return true;
}

void Game::removeBall(const Cell& cell) {
    if (isValid(cell)) {
        storeCell(cell.row, cell.column, 0);
    }
}

void Game::moveBall(const Cell& from, const Cell& to) {
    // Off-board cells would write outside the grid, and a move onto itself would wipe the
    // ball out; both are caller mistakes that must not cost the board anything.
    if (!isValid(from) || !isValid(to) || from == to) {
        return;
    }
    storeCell(to.row, to.column, grid[indexOf(from.row, from.column)]);
    storeCell(from.row, from.column, 0);
}

void Game::storeCell(int row, int column, int value) {
    grid[indexOf(row, column)] = value;
    const board_mask::Mask cell = board_mask::bitOf(board_mask::bitIndex(row, column));
    masks.empty = value == 0 ? masks.empty | cell : masks.empty & ~cell;
    refreshLineNeighbours(grid, masks, row, column);
}

int Game::getBallCount() const {
    return kCellCount - getEmptyCount();
}

int Game::getEmptyCount() const {
    return board_mask::count(masks.empty);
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
    randomStart = random_state::current();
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
    masks = masksOf(grid);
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
    const PathSearch search(masks.empty, from);
    // The distance table goes to standard output: a quick look at why a move was refused.
    search.writeTable(stdout);
    return search.routeTo(to);
}
