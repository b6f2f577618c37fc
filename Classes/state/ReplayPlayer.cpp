/*
 * Replays a recorded game by feeding its events to the board's turn engine at the game second each
 * one carries. On each frame, update adds the elapsed time to a clock, plays the events that are
 * due, and lets the board tick once per full second. An event that follows an animation is held
 * back by ready until the moving state or the growth ids gathered from the board show that it has
 * run. The player registers as the board's feeder, so a travelled ball stays in its MovingState
 * until the recorded arrival is played. It ends through finish, which runs the callback once.
 */
#include "state/ReplayPlayer.h"

#include <algorithm>
#include <utility>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "model/BoardText.h"
#include "model/Game.h"
#include "model/GameEndReason.h"
#include "model/RandomState.h"
#include "model/ReplayCheck.h"
#include "model/TurnEngine.h"
#include "sprites/BoardSprite.h"
#include "sprites/GameScreen.h"
#include "state/MovingState.h"
#include "utils/NodeUtils.h"

namespace {

// Far more than one frame ever needs (a second's steps and its tick), so a frame always ends.
constexpr int kMaxStepsPerFrame = 64;

}  // namespace

// The generator is set right before generateDefault, so the first draws of the new game are the
// recorded ones; drawing anything in between would shift every later ball.
Game* ReplayPlayer::startOf(const Replay& replay) {
    Game* game = Game::create(replay.mode);
    if (game != nullptr) {
        random_state::set(replay.seed);
        game->generateDefault();
    }
    return game;
}

ReplayPlayer* ReplayPlayer::create(BoardSprite* board, Replay replay) {
    return engine::createAutoreleased<ReplayPlayer>(
        [&](ReplayPlayer& player) { return player.initWith(board, std::move(replay)); });
}

// The board gets its feeder only after the checks have passed, so a failed creation leaves the
// board as it was. The board pointer is plain, hence detach before the board goes.
bool ReplayPlayer::initWith(BoardSprite* target, Replay record) {
    if (!Node::init() || target == nullptr) {
        return false;
    }
    board = target;
    replay = std::move(record);
    board->setFeeder(this);
    return true;
}

// The feeder is cleared only if it is still this player, so another one set since then stays in
// place. Setting finished directly, without finish(), means the callback does not run.
void ReplayPlayer::detach() {
    if (board != nullptr && board->getFeeder() == this) {
        board->setFeeder(nullptr);
    }
    board = nullptr;
    finished = true;
}

void ReplayPlayer::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// A speed outside kSpeeds is ignored and the old one stays. Only the number is kept here; update
// does not read it.
void ReplayPlayer::setSpeed(int times) {
    if (std::find(std::begin(kSpeeds), std::end(kSpeeds), times) != std::end(kSpeeds)) {
        speed = times;
    }
}

// Steps 1, 2, 4 and then back to 1. The end test comes before at + 1 is read, so the last entry
// never leads past the array.
int ReplayPlayer::nextSpeed() const {
    const auto* at = std::find(std::begin(kSpeeds), std::end(kSpeeds), speed);
    return at == std::end(kSpeeds) || at + 1 == std::end(kSpeeds) ? kSpeeds[0] : *(at + 1);
}

// The finished test also covers a detached player, whose board is null by then, so the calls below
// have a board to work on.
void ReplayPlayer::setPaused(bool pause) {
    if (pause == paused || finished) {
        return;
    }
    paused = pause;
    freezeBoard(pause);
    // The board's running flag is what the screen's growth bar follows.
    if (pause) {
        board->pause();
    } else {
        board->start();
    }
}

// Actions are paused node by node, so the balls and their pictures stop as well. Resuming walks
// the nodes the board has at that moment.
void ReplayPlayer::freezeBoard(bool freeze) {
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    for (engine::Node* node : NodeUtils::getDescendants(board)) {
        if (freeze) {
            actions->pauseTarget(node);
        } else {
            actions->resumeTarget(node);
        }
    }
}

// An arrival waits until its ball has reached the target on screen, unless no move is held, as
// after an undo. The end of a growth waits until the board has reported that growth's id; id 0
// means none is pending there, so nothing is waited for. Other events follow at once.
bool ReplayPlayer::ready(const ReplayEvent& event) const {
    switch (event.kind) {
        case ReplayEvent::Kind::Arrive:
            return move == nullptr || move->hasReachedTarget();
        case ReplayEvent::Kind::Finish: {
            const unsigned id = board->getTurnEngine().pendingGrowthAt(event.index);
            return id == 0 ||
                   std::find(shownGrowths.begin(), shownGrowths.end(), id) != shownGrowths.end();
        }
        default:
            return true;
    }
}

// The delay applies only if the next event is the arrival and lies in a later second; otherwise
// the move starts at once. A path of 6 cells travels 6 * 0.05 = 0.3 seconds, so the move starts at
// 0.7 and lands as the second ends. From 20 cells on the result is 0.
float ReplayPlayer::leadIn(std::size_t moveIndex) const {
    const ReplayEvent& moved = replay.events[moveIndex];
    if (moveIndex + 1 >= replay.events.size()) {
        return 0.0f;
    }
    const ReplayEvent& after = replay.events[moveIndex + 1];
    if (after.kind != ReplayEvent::Kind::Arrive || after.time <= moved.time) {
        return 0.0f;
    }
    const MovePlan plan = board->getTurnEngine().planMove(moved.from, moved.to);
    const float travel = MovingState::kSecondsPerCell * static_cast<float>(plan.path.size());
    return std::max(0.0f, 1.0f - travel);
}

void ReplayPlayer::update(float dt) {
    if (paused || finished || board == nullptr || !board->isTimerRunning()) {
        return;
    }
    // The screen runs the whole scheduler at the speed, animations and all: dt is game time.
    float delta = dt;
    // Each pass plays one event or one tick, and the game is read afresh because either can end
    // it. Events due at the current duration go before the next tick, which keeps the recorded
    // order.
    for (int steps = 0; steps < kMaxStepsPerFrame && !finished; ++steps) {
        Game* game = board->getGame();
        if (game == nullptr || game->getGameEnd() != GameEnd::NotOver) {
            finish();
            return;
        }
        if (next < replay.events.size() && replay.events[next].time <= game->getDuration()) {
            const ReplayEvent& event = replay.events[next];
            // The clock keeps running here, unlike in the wait below, because the lead-in is
            // itself part of the game second.
            if (event.kind == ReplayEvent::Kind::Move && clock < leadIn(next)) {
                clock += delta;
                return;
            }
            // The clock stands still while an animation catches up, so the tick is delayed rather
            // than skipped. After kMaxWait the event is played regardless.
            if (!ready(event) && waited < kMaxWait) {
                waited += delta;
                return;
            }
            waited = 0.0f;
            // The index moves on before the event is played, so getStepsPlayed counts it even if
            // playing it ends the replay.
            ++next;
            play(event);
            continue;
        }
        // Running out of events is not enough: the clock ticks on to the recorded duration, since
        // the game may have gone on after the last event. An ending chosen by the player is set
        // here, before finish compares the result with the record.
        if (next >= replay.events.size() && game->getDuration() >= replay.duration) {
            if (replay.end == GameEnd::PlayerEnded) {
                endGameWhy(game, GameEnd::PlayerEnded);
            }
            finish();
            return;
        }
        // The frame's time is added once and then zeroed, so further passes only use up what is in
        // the clock. With the clock at 0.9 and a frame of 0.25 it reaches 1.15, ticks once and
        // keeps 0.15 for the next second.
        clock += delta;
        delta = 0.0f;
        if (clock < 1.0f) {
            return;
        }
        clock -= 1.0f;
        tick();
    }
}

void ReplayPlayer::tick() {
    board->timeTick(BoardSprite::kTickSeconds);
}

void ReplayPlayer::play(const ReplayEvent& event) {
    TurnEngine& turn = board->getTurnEngine();
    switch (event.kind) {
        case ReplayEvent::Kind::Move: {
            BallSprite* ball = board->getBall(event.from);
            if (ball == nullptr) {
                engine::logWarning("Replay: no ball to move at %d,%d; the replay stops here",
                                   event.from.row, event.from.column);
                finish();
                return;
            }
            // MovingState::move reads the selected ball and the target cell, so both are set
            // first. The state is put on the board before move() runs, because a move without a
            // path sends the board back to waiting at once.
            board->select(ball);
            move = MovingState::create(board);
            move->setTargetCell(event.to);
            board->setState(move);
            move->move();
            break;
        }
        case ReplayEvent::Kind::Arrive:
            if (move != nullptr) {
                // Cut short only when the travel never ended on screen.
                move->finishTravel();
                // The member is emptied before the arrival runs, and the local reference keeps the
                // state alive while the board changes to another one.
                const engine::RefPtr<MovingState> arriving = std::move(move);
                move = nullptr;
                arriving->arrive();
            } else {
                board->showArrival(turn.arrive());
                board->waitForPlayer();
            }
            break;
        case ReplayEvent::Kind::Finish: {
            // The id is read while the growth is still pending; once finished it can no longer be
            // looked up by this index. It then leaves the shown list, which would otherwise keep
            // growing.
            const unsigned id = turn.pendingGrowthAt(event.index);
            std::erase(shownGrowths, id);
            board->showGrowthEnd(turn.finishGrowthAt(event.index));
            break;
        }
        case ReplayEvent::Kind::FinishAll:
            board->showGrowthEnd(turn.finishAllGrowths());
            break;
        case ReplayEvent::Kind::Undo:
            turn.undo(*board->getBackup());
            // The held move belongs to the position just taken back, so it is dropped and no later
            // arrival waits for it.
            move = nullptr;
            board->reloadBoard();
            if (GameScreen* screen = board->getGameLayer()) {
                screen->updateScore();
                screen->updateCounter();
            }
            break;
        case ReplayEvent::Kind::Forget:
            move = nullptr;
            board->reloadBoard();
            break;
        case ReplayEvent::Kind::Backup:
            board->backup(board->getGame());
            break;
    }
}

void ReplayPlayer::finish() {
    if (finished) {
        return;
    }
    finished = true;
    Game* game = board != nullptr ? board->getGame() : nullptr;
    if (game != nullptr) {
        engine::log("Replay watched to its end: score %d, %s", game->getScore(),
                    endedAsRecorded() ? "as recorded" : "NOT as recorded");
    }
    if (onFinished) {
        // The callback is moved out and the member cleared before the call, so a callback that
        // sets a new one does not have it wiped afterwards.
        const std::function<void()> callback = std::move(onFinished);
        onFinished = nullptr;
        callback();
    }
}

// The positions are compared as text, so balls in the wrong cells are noticed even when end and
// score agree. Without a board or game the answer is false.
bool ReplayPlayer::endedAsRecorded() const {
    const Game* game = board != nullptr ? board->getGame() : nullptr;
    return game != nullptr && game->getGameEnd() == replay.end &&
           game->getScore() == replay.score && boardText(*game) == replay.board;
}
