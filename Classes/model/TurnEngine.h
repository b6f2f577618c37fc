#pragma once

#include <vector>

#include "model/Cell.h"
#include "model/Replay.h"
#include "model/TurnSteps.h"

class Game;

// The rules of a turn, decided here and nowhere else. A turn is played in the steps the player
// sees: the move is booked (the ball is at its target in the model at once), the ball arrives
// (its lines explode, or the announced balls grow), a growth finishes (its lines explode). The
// board view animates each step's result and calls the next step when its animation is done;
// the clock's ticks come in between, as they do on screen. playTurn runs a whole turn at once.
//
// The engine works on a game it does not own and remembers only what is pending: a ball on its
// way and the growths whose closing explosion has not run yet.
class TurnEngine {
  public:
    explicit TurnEngine(Game* played = nullptr) : game(played) {}

    // A new game to play on (or none); whatever was pending on the old one is forgotten.
    void setGame(Game* next);
    Game* getGame() const { return game; }

    // What the move would be, without making it: refused because the game is over, refused
    // because the target cannot be reached, or the path (source first).
    MovePlan planMove(const Cell& from, const Cell& to) const;
    // Books a planned move: the undo backup (if given) becomes the position before it, the ball
    // moves to its target, the counter drops by one (in every mode). A refused plan changes
    // nothing.
    void bookMove(const MovePlan& plan, Game* undoBackup);
    // planMove, then bookMove.
    MovePlan startMove(const Cell& from, const Cell& to, Game* undoBackup);

    // The booked ball has arrived. Unknown (nothing happens) when no ball is on its way.
    Arrival arrive();
    // The growth's animation has run. Unknown for a growth that is no longer pending (the
    // board was rebuilt or the steps were completed meanwhile).
    GrowthEnd finishGrowth(unsigned growthId);
    // The same for the pending growth at this place (oldest first), as a replay names it.
    GrowthEnd finishGrowthAt(int index);
    // Every pending growth finishes at once (one explosion), for a board about to be rebuilt.
    GrowthEnd finishAllGrowths();
    // Forgets pending steps without running them (the position was replaced).
    void forgetPending();
    bool isTravelling() const { return travelling; }
    bool hasPendingGrowth() const { return !pendingGrowths.empty(); }

    // One second of the game clock.
    TickEffects tick();

    // Recording: with it on, every game set here that was freshly generated is recorded step by
    // step as the board drives it; a game read from a file is not (its start is unknown).
    void setRecording(bool on);
    bool isRecording() const { return recording.has_value(); }
    // The player was shown a hint: the game counts it, and so its replay.
    void noteHint();
    // The finished game's replay, once; later calls (and a game not recorded) give nothing.
    std::optional<Replay> takeReplay();
    // The replay of the game being recorded as it stands (its end NotOver while it goes on);
    // nothing when none is recorded.
    std::optional<Replay> recordingSoFar() const;
    // Goes on recording a game rebuilt from its replay so far (playReplay) as if it had never
    // stopped; the board's backup is taken anew. False, and nothing recorded, when recording is
    // off or the replay is not the game set here.
    bool resumeRecording(Replay soFar);

    // The single steps, for a board that runs one of them on its own.
    // Every complete line leaves the board and scores; the combo follows.
    LineClear explodeLines();
    // Announced balls whose cells were taken move to other empty cells.
    std::vector<Relocation> relocateCoveredAnnouncements();
    // The announced balls join the board and the next ones are announced (or the game ends).
    Growth growAnnouncement();
    bool isGrowthPending(unsigned growthId) const;
    // The pending growth at this place (oldest first), or 0 when there is none.
    unsigned pendingGrowthAt(int index) const {
        return index >= 0 && index < static_cast<int>(pendingGrowths.size())
                   ? pendingGrowths[static_cast<std::size_t>(index)]
                   : 0;
    }

    // Back to the backup. In the time and action modes the clock is not given back (the
    // counter stays) and undo is used up: false. Otherwise the move is given back: true.
    bool undo(const Game& backup);

    // A whole turn on the game, with nothing animated: move, arrival and the end of the growth.
    static Turn playTurn(Game& game, const Cell& from, const Cell& to);

  private:
    // Whether the move's turn has just come to rest with the game going on (once per turn).
    bool settled(GameEnd end);
    GameEnd endGame(GameEnd why);

    void note(ReplayEvent::Kind kind, const Cell& from = Cell(), const Cell& to = Cell(),
              int index = 0);

    Game* game = nullptr;
    bool recordingOn = false;
    // The replay of the game being recorded (the one set last, when it was fresh).
    std::optional<Replay> recording;
    bool travelling = false;
    bool turnOpen = false;  // a move was booked and its turn has not come to rest yet
    std::vector<unsigned> pendingGrowths;
    unsigned lastGrowthId = 0;
    // A growth filled the board while completing lines: the announcement is made when a
    // pending growth's lines have exploded.
    bool announcementWaits = false;
};
