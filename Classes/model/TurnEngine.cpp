/*
 * Carries out the steps of a turn on a Game owned elsewhere and records them on the way. bookMove
 * opens a turn, arrive explodes lines or lets the announced balls grow, and finishGrowth closes
 * each growth with another explosion. The flags travelling, turnOpen and announcementWaits and the
 * list of pending growths tell which steps are still due, and a step that is not due changes
 * nothing. Steps coming from the board pass through note, which stamps them with the game's
 * duration, so that the same calls can be made again later.
 */
#include "model/TurnEngine.h"

#include <algorithm>

#include "model/BoardText.h"
#include "model/Game.h"

void TurnEngine::setGame(Game* next) {
    // The board sets its game again whenever it is rebuilt; only another game ends a recording.
    const bool sameGame =
        next == game && recording && next != nullptr && next->getRandomStart() == recording->seed;
    game = next;
    // For the same game this comes before the Backup note, so a replay drops the pending steps
    // first and then takes its backup, in the order it happened here.
    forgetPending();
    if (sameGame) {
        // The board backs its game up whenever it sets it.
        note(ReplayEvent::Kind::Backup);
        return;
    }
    if (!recordingOn) {
        return;
    }
    recording.reset();
    // A replay starts from the seed alone, so a game that already has moves, seconds or an end
    // behind it cannot be recorded from here.
    const bool fresh = next != nullptr && next->getRandomStart() && next->getMoveCount() == 0 &&
                       next->getDuration() == 0 && next->getGameEnd() == GameEnd::NotOver;
    if (fresh) {
        recording.emplace();
        recording->mode = next->getGameMode();
        recording->seed = *next->getRandomStart();
    }
}

// Switching on takes effect with the next fresh game given to setGame; switching off drops what
// was recorded so far.
void TurnEngine::setRecording(bool on) {
    recordingOn = on;
    if (!on) {
        recording.reset();
    }
}

void TurnEngine::note(ReplayEvent::Kind kind, const Cell& from, const Cell& to, int index) {
    if (recording && game != nullptr) {
        // The time is read from the game at this moment, so a step that changes the clock has to
        // be noted before it does.
        recording->events.push_back(ReplayEvent{game->getDuration(), kind, from, to, index});
    }
}

void TurnEngine::noteHint() {
    // A hint is no event of the replay; recordingSoFar reads the count from the game.
    if (game != nullptr) {
        game->setHintCount(game->getHintCount() + 1);
    }
}

std::optional<Replay> TurnEngine::takeReplay() {
    std::optional<Replay> finished = recordingSoFar();
    recording.reset();
    return finished;
}

std::optional<Replay> TurnEngine::recordingSoFar() const {
    if (!recording || game == nullptr) {
        return std::nullopt;
    }
    // The recording itself gathers only mode, seed and events. The outcome is filled into this
    // copy, so the recording can go on afterwards.
    Replay soFar = *recording;
    soFar.score = game->getScore();
    soFar.end = game->getGameEnd();
    soFar.duration = game->getDuration();
    soFar.hints = game->getHintCount();
    soFar.board = boardText(*game);
    return soFar;
}

bool TurnEngine::resumeRecording(Replay soFar) {
    // A game without a random start compares unequal to any seed and is refused too.
    if (!recordingOn || game == nullptr || game->getRandomStart() != soFar.seed ||
        game->getGameMode() != soFar.mode) {
        return false;
    }
    recording = std::move(soFar);
    note(ReplayEvent::Kind::Backup);
    return true;
}

void TurnEngine::forgetPending() {
    // Noted only when something is dropped, so rebuilding a board at rest adds no Forget.
    if (travelling || !pendingGrowths.empty() || announcementWaits) {
        note(ReplayEvent::Kind::Forget);
    }
    travelling = false;
    turnOpen = false;
    pendingGrowths.clear();
    announcementWaits = false;
}

MovePlan TurnEngine::planMove(const Cell& from, const Cell& to) const {
    MovePlan plan;
    plan.from = from;
    plan.to = to;
    if (game == nullptr) {
        plan.outcome = MoveOutcome::GameOver;
        return plan;
    }
    plan.counter = game->getCounter();
    // Only the move and time modes end by their counter. In the action and endless modes bookMove
    // lowers it as well, but it never bars a move here.
    const GameMode mode = game->getGameMode();
    // A counter below zero comes only from a damaged save; it is as much the end as zero.
    if (((mode == MoveMode || mode == TimeMode) && game->getCounter() <= 0) ||
        game->getGameEnd() != GameEnd::NotOver) {
        plan.outcome = MoveOutcome::GameOver;
        return plan;
    }
    plan.path = game->findPath(from, to);
    plan.outcome = plan.path.empty() ? MoveOutcome::NoPath : MoveOutcome::Moved;
    if (plan.outcome == MoveOutcome::Moved) {
        // The counter as it will stand once the move is booked: 5 now gives 4.
        plan.counter = game->getCounter() - 1;
    }
    return plan;
}

void TurnEngine::bookMove(const MovePlan& plan, Game* undoBackup) {
    if (game == nullptr || plan.outcome != MoveOutcome::Moved) {
        return;
    }
    // The copy must be taken before moveBall, or an undo would come back to the position after the
    // move.
    if (undoBackup != nullptr && undoBackup != game) {
        *undoBackup = *game;
    }
    note(ReplayEvent::Kind::Move, plan.from, plan.to);
    game->moveBall(plan.from, plan.to);
    game->setCounter(game->getCounter() - 1);
    game->setMoveCount(game->getMoveCount() + 1);
    // travelling lets arrive run once for this move; turnOpen lasts longer, until settled finds
    // nothing left to wait for.
    travelling = true;
    turnOpen = true;
}

MovePlan TurnEngine::startMove(const Cell& from, const Cell& to, Game* undoBackup) {
    const MovePlan plan = planMove(from, to);
    bookMove(plan, undoBackup);
    return plan;
}

LineClear TurnEngine::explodeLines() {
    LineClear clear;
    if (game == nullptr) {
        return clear;
    }
    // The lines are copied before any ball goes, so removing one cannot shorten another. They
    // cover the whole board, not just the ball or growth that led here.
    clear.lines = game->getLines();
    for (const auto& line : clear.lines) {
        for (const Cell& cell : line) {
            game->removeBall(cell);
        }
    }
    game->recordLines(clear.lines);
    clear.points = game->calculateScore(clear.lines);
    game->setScore(game->getScore() + clear.points);
    // Each scoring explosion adds one to the combo, and one without points sets it back to 0.
    // Arrivals and growth ends both come through here, so a growth that completes no line ends the
    // combo too.
    game->setCombo(clear.points > 0 ? game->getCombo() + 1 : 0);
    clear.combo = game->getCombo();
    return clear;
}

std::vector<Relocation> TurnEngine::relocateCoveredAnnouncements() {
    std::vector<Relocation> moved;
    if (game == nullptr) {
        return moved;
    }
    for (int i = 0; i < game->getNextBallCount() && i < Game::kNextBallSlots; ++i) {
        const Cell cell = game->getNextBallCell(i);
        if (game->isEmpty(cell)) {
            continue;
        }
        // The old cell was read above because this call replaces it; the new one is read back for
        // the view.
        game->changeNextBallCell(i);
        moved.push_back(Relocation{i, cell, game->getNextBallCell(i)});
    }
    return moved;
}

GameEnd TurnEngine::endGame(GameEnd why) {
    // Does not test game for null; the callers have done so.
    game->setGameEnd(why);
    return why;
}

Growth TurnEngine::growAnnouncement() {
    Growth growth;
    if (game == nullptr) {
        return growth;
    }
    growth.relocations = relocateCoveredAnnouncements();
    // Every ball joins the board before anything else happens. A cell that could not be freed
    // keeps the ball standing there.
    const int count = std::min(game->getNextBallCount(), Game::kNextBallSlots);
    for (int i = 0; i < count; ++i) {
        const Cell cell = game->getNextBallCell(i);
        const int color = game->getNextBallColor(i);
        if (game->addBall(cell, color)) {
            growth.grown.push_back(GrownBall{i, cell, color});
        } else {
            growth.refused.push_back(i);
        }
    }
    if (!growth.grown.empty()) {
        // Ids start at 1, so 0 can mean that no ball grew and there is no growth to finish.
        growth.id = ++lastGrowthId;
        pendingGrowths.push_back(growth.id);
    }
    if (game->generateNextBalls() > 0) {
        growth.announced = true;
    } else if (!pendingGrowths.empty() && !game->getLines().empty()) {
        // Lines the growth completed free cells when they explode; only then can the board be
        // called full.
        growth.announcementWaits = true;
        // The end is left open here. finishGrowth explodes the lines and then tries the
        // announcement once more, which is why this branch needs a pending growth.
        announcementWaits = true;
    } else {
        growth.end = endGame(GameEnd::BoardFull);
    }
    return growth;
}

bool TurnEngine::settled(GameEnd end) {
    // A move that makes balls grow is not settled by arrive, as the growth is still pending, but
    // by the finishGrowth that clears the last one. Growths started by the clock with no move open
    // settle nothing.
    if (!turnOpen || travelling || !pendingGrowths.empty() || announcementWaits) {
        return false;
    }
    turnOpen = false;
    return end == GameEnd::NotOver && game->getGameEnd() == GameEnd::NotOver;
}

Arrival TurnEngine::arrive() {
    Arrival arrival;
    if (game == nullptr || !travelling) {
        return arrival;
    }
    note(ReplayEvent::Kind::Arrive);
    travelling = false;
    arrival.known = true;
    // The explosion comes first: an announced cell that the ball took and then freed by
    // exploding keeps its announced ball.
    arrival.explosion = explodeLines();
    arrival.relocations = relocateCoveredAnnouncements();
    // In the action mode a move never makes balls grow; the clock does.
    if (!arrival.explosion.scored() && game->getGameMode() != ActionMode) {
        arrival.grew = true;
        arrival.growth = growAnnouncement();
        arrival.end = arrival.growth.end;
    }
    arrival.settled = settled(arrival.end);
    return arrival;
}

GrowthEnd TurnEngine::finishGrowth(unsigned growthId) {
    GrowthEnd end;
    const auto pending = std::find(pendingGrowths.begin(), pendingGrowths.end(), growthId);
    if (game == nullptr || growthId == 0 || pending == pendingGrowths.end()) {
        return end;
    }
    // The place is noted, not the id, because ids keep counting across games while the engine in
    // playReplay starts anew. With 14 and 15 pending, finishing 15 is noted as 1. It must be
    // worked out before the erase.
    note(ReplayEvent::Kind::Finish, Cell(), Cell(),
         static_cast<int>(pending - pendingGrowths.begin()));
    pendingGrowths.erase(pending);
    end.known = true;
    end.explosion = explodeLines();
    // The explosion has just freed what it could, so finding no room now means the board really is
    // full.
    if (announcementWaits) {
        announcementWaits = false;
        if (game->generateNextBalls() > 0) {
            end.announced = true;
        } else {
            end.end = endGame(GameEnd::BoardFull);
        }
    }
    end.settled = settled(end.end);
    return end;
}

GrowthEnd TurnEngine::finishGrowthAt(int index) {
    // The index may come from a replay file; one out of range gives an unknown result, which
    // playEvent reports as an illegal step.
    if (index < 0 || index >= static_cast<int>(pendingGrowths.size())) {
        return GrowthEnd{};
    }
    return finishGrowth(pendingGrowths[static_cast<std::size_t>(index)]);
}

GrowthEnd TurnEngine::finishAllGrowths() {
    if (pendingGrowths.empty()) {
        return GrowthEnd{};
    }
    note(ReplayEvent::Kind::FinishAll);
    const unsigned last = pendingGrowths.back();
    // With 4, 5 and 6 pending, 4 and 5 are dropped and 6 is finished; its explosion takes every
    // line on the board, so one is enough.
    pendingGrowths.erase(pendingGrowths.begin(), pendingGrowths.end() - 1);
    // The one step is noted above; the last growth's own note would replay it twice.
    std::optional<Replay> noted = std::move(recording);
    // A moved-from optional still counts as holding a value, so without this reset note would go
    // on writing into it.
    recording.reset();
    const GrowthEnd end = finishGrowth(last);
    recording = std::move(noted);
    return end;
}

bool TurnEngine::isGrowthPending(unsigned growthId) const {
    return std::find(pendingGrowths.begin(), pendingGrowths.end(), growthId) !=
           pendingGrowths.end();
}

TickEffects TurnEngine::tick() {
    TickEffects effects;
    if (game == nullptr) {
        return effects;
    }
    // Raised before the modes are handled, since the action mode decides by the new second. Ticks
    // are not noted; a replay repeats them from the times of its events.
    game->setDuration(game->getDuration() + 1);
    switch (game->getGameMode()) {
        case TimeMode:
            // The tick that takes the counter from 1 to 0 does not end the game; the next one
            // does. The warning goes by the value before the drop, so it starts with the tick from
            // 10 to 9.
            if (game->getCounter() > 0) {
                effects.warning = game->getCounter() <= 10;
                game->setCounter(game->getCounter() - 1);
                effects.counterShown = true;
            } else {
                effects.end = endGame(GameEnd::TimeRunOut);
            }
            effects.counterLogged = true;
            break;
        case MoveMode:
            // The last move brought the counter to zero: the game ends on the next tick.
            if (game->getCounter() <= 0) {
                effects.end = endGame(GameEnd::MovesRunOut);
            }
            break;
        case ActionMode:
            // Balls grow at seconds 2, 4, 6 and so on, whether or not a ball is on its way.
            if (game->getDuration() % 2 == 0) {
                effects.grew = true;
                effects.growth = growAnnouncement();
            }
            effects.counterShown = true;
            break;
        case EndlessMode:
            effects.counterShown = true;
            break;
    }
    return effects;
}

bool TurnEngine::undo(const Game& backup) {
    if (game == nullptr) {
        return false;
    }
    forgetPending();
    // Noted before the position is replaced, so it carries the second the undo happened in. For an
    // undo at 12 back to 9, a replay first ticks to 12.
    note(ReplayEvent::Kind::Undo);
    // A hint seen stays seen, whatever position comes back.
    const int hints = game->getHintCount();
    const GameMode mode = game->getGameMode();
    const bool clockGivenBack = mode != TimeMode && mode != ActionMode;
    // Read before the backup overwrites it. In the time mode a backup at 50 with 44 left now
    // leaves 44, so undoing wins no time.
    const int counter = game->getCounter();
    *game = backup;
    game->setHintCount(hints);
    if (!clockGivenBack) {
        game->setCounter(counter);
    }
    return clockGivenBack;
}

Turn TurnEngine::playTurn(Game& game, const Cell& from, const Cell& to) {
    // This engine records nothing and keeps no backup. No tick runs either, so a turn that uses up
    // the last move does not report MovesRunOut.
    TurnEngine engine(&game);
    Turn turn;
    turn.move = engine.startMove(from, to, nullptr);
    if (turn.move.outcome != MoveOutcome::Moved) {
        return turn;
    }
    turn.arrival = engine.arrive();
    turn.end = turn.arrival.end;
    if (turn.arrival.grew && turn.arrival.growth.id != 0) {
        turn.growthEnd = engine.finishGrowth(turn.arrival.growth.id);
        // A growth whose announcement had to wait can find the board full only here, after arrive
        // has reported NotOver. Otherwise the end from the arrival stands.
        if (turn.growthEnd.end != GameEnd::NotOver) {
            turn.end = turn.growthEnd.end;
        }
    }
    return turn;
}
