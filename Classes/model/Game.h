#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "model/BoardMask.h"
#include "model/Cell.h"
#include "model/GameEnd.h"
#include "model/GameMode.h"

// The whole headless state of one game: the board, the announced next balls, the mode and its
// counter. The board view and the turn states drive it; it knows nothing of drawing or time.
class Game : public engine::Ref {
  public:
    static constexpr int kBoardSize = board_mask::kBoardSize;
    static constexpr int kCellCount = kBoardSize * kBoardSize;
    static constexpr int kNextBallSlots = 3;
    static constexpr int kColorCount = 7;
    static constexpr int kMaxBallValue = 15;
    static constexpr int kMinLineLength = 5;
    // What each ball of a line beyond the fourth scores.
    static constexpr int kPointsPerBall = 5;

    static constexpr int kMoveModeCounter = 60;
    static constexpr int kTimeModeCounter = 120;
    static constexpr int kActionModeCounter = 0;
    static constexpr int kEndlessModeCounter = 2147483647;

    // A new, empty game with a pending release; null when allocation or init fails.
    static Game* create();
    // create() with the mode set; call generateDefault() next for a new game.
    static Game* create(GameMode mode);

    // Public so the create helper and stack copies (tests, tools) can build one; game code
    // goes through create().
    Game() = default;
    Game(const Game&) = delete;
    // Copies every field, so the board view can back a game up for undo and restore it.
    Game& operator=(const Game& other);

    virtual GameMode getGameMode() const { return gameMode; }
    virtual void setGameMode(GameMode value) { gameMode = value; }
    virtual int getScore() const { return score; }
    virtual void setScore(int value) { score = value; }
    virtual int getMoveCount() const { return moveCount; }
    virtual void setMoveCount(int value) { moveCount = value; }
    virtual int getLineCount() const { return lineCount; }
    virtual void setLineCount(int value) { lineCount = value; }
    virtual int getDuration() const { return duration; }
    virtual void setDuration(int value) { duration = value; }
    virtual int getCounter() const { return counter; }
    virtual void setCounter(int value) { counter = value; }
    virtual int getCombo() const { return combo; }
    virtual void setCombo(int value) { combo = value; }
    // The balls the game's lines took, worked out from the lines and the score they made (so a
    // saved game knows it too); a ball where two lines crossed counts in both, as it scores.
    int getBallsExploded() const;
    // Counts the lines that just exploded.
    void recordLines(const std::vector<std::vector<Cell>>& lines);
    // How many hints the player was shown in this game; an undo never gives one back.
    int getHintCount() const { return hintCount; }
    void setHintCount(int value) { hintCount = value; }
    // Why the game is over; NotOver while it is played.
    GameEnd getGameEnd() const { return gameEnd; }
    void setGameEnd(GameEnd value) { gameEnd = value; }
    virtual std::string getLastModified() const { return lastModified; }
    virtual void setLastModified(const std::string& value) { lastModified = value; }
    // Clears everything but the counter and the announced balls; always succeeds.
    virtual bool init();

    // Cell queries. Cells off the board read as holding nothing and as not empty, so a stray
    // coordinate can never index outside the grid.
    bool isValid(int row, int column) const;
    bool isValid(const Cell& cell) const { return isValid(cell.row, cell.column); }
    bool isEmpty(int row, int column) const;
    bool isEmpty(const Cell& cell) const { return isEmpty(cell.row, cell.column); }
    bool isMovable(int row, int column) const;
    bool isMovable(const Cell& cell) const { return isMovable(cell.row, cell.column); }
    int getValue(int row, int column) const;
    int getValue(const Cell& cell) const { return getValue(cell.row, cell.column); }
    // The colour code of the ball in the cell (the low four bits of its value).
    int getBall(int row, int column) const;
    int getBall(const Cell& cell) const { return getBall(cell.row, cell.column); }

    // Cell edits.
    // Refuses a value outside 1..15, a cell off the board or an occupied cell.
    bool addBall(const Cell& cell, int value);
    void removeBall(const Cell& cell);
    // The caller has found a path to an empty target.
    void moveBall(const Cell& from, const Cell& to);

    // Counts and end.
    int getBallCount() const;
    int getEmptyCount() const;
    // The cells holding no ball, as the path search reads them.
    board_mask::Mask getEmptyCells() const { return masks.empty; }
    bool isGameOver() const;

    // Ball generation: every random draw of the game is one lrand48() call made here.
    void generateDefault();
    // The random state generateDefault drew this game from (in memory only: a game read from a
    // file has none), which is all a replay needs to draw the same balls again.
    std::optional<uint64_t> getRandomStart() const { return randomStart; }
    // Announces a new group and returns how many cells it holds (0 ends the game).
    int generateNextBalls();
    // Moves announced ball `index` to another empty cell, keeping its colour.
    void changeNextBallCell(int index);
    int getNextBallCount() const;
    Cell getNextBallCell(int index) const;
    int getNextBallColor(int index) const;
    // Fixed boards for trying out a line of five and two crossing lines.
    void generateTest1();
    void generateTest2();

    // The shortest route of up/down/left/right steps through empty cells, from `from` to `to`
    // both included; empty when `to` cannot be reached.
    std::vector<Cell> findPath(const Cell& from, const Cell& to) const;

    // Lines: maximal runs of equal balls through a cell, in ascending row (for a horizontal
    // run ascending column) order.
    std::vector<Cell> getHorizontalLine(const Cell& cell) const;
    std::vector<Cell> getVerticalLine(const Cell& cell) const;
    std::vector<Cell> getMainDiagonalLine(const Cell& cell) const;
    std::vector<Cell> getSubDiagonalLine(const Cell& cell) const;
    // Every run of five or more on the board; a crossing cell is listed in each of its lines.
    std::vector<std::vector<Cell>> getLines() const;
    int calculateScore(std::vector<std::vector<Cell>> lines) const;

    // Saved-game files, both XML property lists read by key.
    //
    // Why a slot file was refused; the code is logged as "Error when open open game: %d".
    enum FileError : int {
        FileUnreadable = 1,         // not a property list with a dictionary at its root
        FileBadNumber = 2,          // a counter is not the decimal text of an int
        FileNoBoard = 3,            // "balls" missing or not an array
        FileShortBoard = 4,         // fewer than nine rows, or a row not an array of nine values
        FileBadCell = 5,            // a cell value that is not a number in 0..15
        FileNoNextBalls = 6,        // "next_balls" missing or not an array
        FileTooManyNextBalls = 7,   // more than three announced balls
        FileShortNextBall = 8,      // an announced ball not an array of row, column and colour
        FileBadNextBallCell = 9,    // an announced cell off the board or listed twice
        FileBadNextBallColor = 10,  // an announced colour outside 1..15
        FileCannotRead = 11,        // not a regular file, or it could not be opened or read;
                                    // nothing is known about its content, so it is kept
    };
    // The slot format: every number as its decimal text.
    bool saveGame(std::string path);
    // Fills this game from a slot file. A missing or unreadable file leaves the game as it was
    // (and the file where it is); a damaged one is logged and deleted, also leaving the game as it
    // was.
    bool openGame(std::string path);
    // The compact format: the counts and the board only.
    bool writeToFile(std::string path);
    static Game* createWithContentsOfFile(std::string path);
    // Stores the value unchecked when the cell is on the board.
    bool makeComp(int row, int column, int value);

  private:
    static int indexOf(int row, int column) { return row * kBoardSize + column; }
    // The grid as bit sets, kept by every edit so the path search and the line scan read whole
    // rows at a time.
    struct CellMasks {
        // The cells holding 0.
        board_mask::Mask empty = board_mask::kAllCells;
        // For each line direction (horizontal, vertical, main diagonal, sub-diagonal), the cells
        // whose next neighbour along it holds the same ball: the same stored value above 0.
        board_mask::Mask sameAsNext[4] = {};
    };
    static CellMasks masksOf(const int* cells);
    // Every write to the grid goes through storeCell (one cell) or sets `masks` from masksOf
    // (after a bulk write), so the masks always describe the grid.
    void storeCell(int row, int column, int value);
    // Recomputes the same-ball bits of the cell's pairs along every line direction.
    static void refreshLineNeighbours(const int* cells, CellMasks& masks, int row, int column);
    // The k-th empty cell (k from 1) in row-major order; k must be in 1..getEmptyCount().
    Cell emptyCellAt(int ordinal) const;
    // One empty-cell draw: an ordinal in 1..getEmptyCount(), which must not be 0.
    int drawEmptyOrdinal() const;
    void fillFromPicture(const char* const picture[kBoardSize]);

    GameMode gameMode = MoveMode;
    int score = 0;
    int moveCount = 0;
    int lineCount = 0;
    int duration = 0;
    int counter = 0;
    int combo = 0;
    int hintCount = 0;
    GameEnd gameEnd = GameEnd::NotOver;
    std::optional<uint64_t> randomStart;
    std::string lastModified;
    int grid[kCellCount] = {};
    CellMasks masks;
    int nextBallColors[kNextBallSlots] = {};
    std::vector<Cell> nextBallCells;
};
