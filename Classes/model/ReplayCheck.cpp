/*
 * Plays a recorded game again from its seed and judges whether it comes out as recorded. For each
 * event playReplay ticks the clock up to the event's second, then hands the step to the engine and
 * stops at the first one that does not hold. One Game carries the position and a second one the
 * undo backup. checkReplay runs this on a game of its own and compares end, score and board.
 */
#include "model/ReplayCheck.h"

#include "model/BoardText.h"
#include "model/Game.h"
#include "model/GameEndReason.h"
#include "model/RandomState.h"
#include "model/TurnEngine.h"

namespace {

// The board stops its clock when the game ends, so no second ticks after that.
bool tickUntil(TurnEngine& engine, Game& game, int time) {
    // With the clock at 3 and time 5 this ticks twice. At 5 it does not run at all, so a step in
    // the very second the game ended still passes here.
    while (game.getDuration() < time) {
        if (game.getGameEnd() != GameEnd::NotOver) {
            return false;
        }
        engine.tick();
    }
    return true;
}

bool playEvent(TurnEngine& engine, Game& game, Game& backup, const ReplayEvent& event) {
    switch (event.kind) {
        case ReplayEvent::Kind::Move: {
            const MovePlan plan = engine.planMove(event.from, event.to);
            // planMove looks at the counter, the end and the path, and bookMove takes its plan as
            // it is, so the source ball is checked here.
            if (plan.outcome != MoveOutcome::Moved || !game.isMovable(event.from) ||
                game.isEmpty(event.from)) {
                return false;
            }
            engine.bookMove(plan, &backup);
            return true;
        }
        case ReplayEvent::Kind::Arrive:
            return engine.arrive().known;
        case ReplayEvent::Kind::Finish:
            return engine.finishGrowthAt(event.index).known;
        case ReplayEvent::Kind::FinishAll:
            return engine.finishAllGrowths().known;
        case ReplayEvent::Kind::Undo:
            engine.undo(backup);
            return true;
        case ReplayEvent::Kind::Forget:
            engine.forgetPending();
            return true;
        case ReplayEvent::Kind::Backup:
            backup = game;
            return true;
    }
    return false;
}

}  // namespace

std::string playReplay(const Replay& replay, Game& game) {
    game.setGameMode(replay.mode);
    // The seed has to be in place before generateDefault draws the opening balls from it.
    random_state::set(replay.seed);
    game.generateDefault();
    Game backup;
    backup = game;
    TurnEngine engine(&game);
    for (std::size_t i = 0; i < replay.events.size(); ++i) {
        const ReplayEvent& event = replay.events[i];
        if (game.getDuration() > event.time) {
            return "step " + std::to_string(i + 1) + " is timed before the clock";
        }
        if (!tickUntil(engine, game, event.time)) {
            return "step " + std::to_string(i + 1) + " comes after the game ended";
        }
        if (!playEvent(engine, game, backup, event)) {
            return "step " + std::to_string(i + 1) + " is not a legal step there";
        }
    }
    // Running out of moves ends the game on a tick, not on a step: with the last move at 40 and a
    // recorded duration of 41, this tick ends it.
    if (!tickUntil(engine, game, replay.duration)) {
        return "the game ended before its recorded end";
    }
    return "";
}

ReplayVerdict checkReplay(const Replay& replay) {
    ReplayVerdict verdict;
    verdict.mode = replay.mode;
    Game game;
    verdict.fault = playReplay(replay, game);
    if (verdict.fault.empty() && replay.end == GameEnd::PlayerEnded) {
        // The player may end a game at any moment; nothing on the board records it.
        endGameWhy(&game, GameEnd::PlayerEnded);
    }
    verdict.score = game.getScore();
    verdict.end = game.getGameEnd();
    if (!verdict.fault.empty()) {
        return verdict;
    }
    verdict.endedAsRecorded = verdict.end == replay.end && verdict.score == replay.score &&
                              boardText(game) == replay.board;
    // Tested first, so the replay of a game still going on is refused even when it matches its
    // record.
    if (verdict.end == GameEnd::NotOver) {
        verdict.fault = "the game does not end";
    } else if (!verdict.endedAsRecorded) {
        verdict.fault = "the game ends otherwise than recorded";
    }
    verdict.valid = verdict.fault.empty();
    return verdict;
}
