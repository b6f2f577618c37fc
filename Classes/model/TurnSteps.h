#pragma once

#include <vector>

#include "model/Cell.h"
#include "model/GameEnd.h"

// What the rules did in each step of a turn, as plain data: the board view animates these, and
// nothing needs the view to know what a move would do.

// The lines that exploded in one explosion step, each with its cells in order (a crossing cell
// is listed in each of its lines), and the points they scored.
struct LineClear {
    std::vector<std::vector<Cell>> lines;
    int points = 0;
    int combo = 0;  // the combo count after the step
    bool scored() const { return points != 0; }
};

// An announced ball whose cell was taken, sent to another empty cell.
struct Relocation {
    int index = 0;
    Cell from;
    Cell to;
};

// One announced ball that became a board ball.
struct GrownBall {
    int index = 0;  // its place in the announcement
    Cell cell;
    int color = 0;
};

// The announced balls growing into board balls and the new announcement.
struct Growth {
    std::vector<Relocation> relocations;
    std::vector<GrownBall> grown;
    std::vector<int> refused;  // announcement indexes the board had no room for
    // Which growth this is, for finishGrowth once its animation has run; 0 when nothing grew,
    // and then no explosion follows it.
    unsigned id = 0;
    // A new announcement was made at once. Otherwise either the game ended (end) or the board
    // was full but lines of the growth are about to explode and free cells: the announcement
    // is made when the growth finishes.
    bool announced = false;
    bool announcementWaits = false;
    GameEnd end = GameEnd::NotOver;
};

// Why a move was not made, or that it was.
enum class MoveOutcome {
    Moved,
    NoPath,    // the target cannot be reached; nothing changed
    GameOver,  // the game is over already; nothing changed
};

// A move as the player asked for it: refused, or the path the ball takes (source first).
struct MovePlan {
    MoveOutcome outcome = MoveOutcome::NoPath;
    Cell from;
    Cell to;
    std::vector<Cell> path;
    int counter = 0;  // the counter once the move is booked
};

// The ball has arrived: its lines exploded; if nothing scored (and outside the action mode),
// the announced balls grew.
struct Arrival {
    bool known = false;  // false when no ball was on its way; nothing happened then
    LineClear explosion;
    std::vector<Relocation> relocations;
    bool grew = false;
    Growth growth;
    GameEnd end = GameEnd::NotOver;
    // The move's turn has come to rest with the game going on: nothing of it is left to happen,
    // so the position is the one the player sees (the moment for the automatic save).
    bool settled = false;
};

// A growth's animation has run: the lines its balls made exploded, and a waiting announcement
// was made (or the board stayed full and the game ended).
struct GrowthEnd {
    bool known = false;  // false for a growth that is no longer pending; nothing happened then
    LineClear explosion;
    bool announced = false;
    GameEnd end = GameEnd::NotOver;
    bool settled = false;
};

// One second of the game clock.
struct TickEffects {
    bool warning = false;        // the time mode's last ten seconds
    bool counterShown = false;   // the counter or the time on screen changed
    bool counterLogged = false;  // the time mode notes its counter each second
    bool grew = false;           // the action mode's timed growth
    Growth growth;
    GameEnd end = GameEnd::NotOver;  // the tick itself ended the game (not its growth)
};

// The whole turn at once, for a caller that does not animate it.
struct Turn {
    MovePlan move;
    Arrival arrival;
    GrowthEnd growthEnd;
    GameEnd end = GameEnd::NotOver;
};
