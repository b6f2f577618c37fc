#include "state/MovingState.h"

#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "model/Game.h"
#include "sprites/BallSprite.h"
#include "sprites/BoardFeeder.h"
#include "sprites/BoardSprite.h"
#include "sprites/GameScreen.h"
#include "sprites/RefusedMoveSprite.h"
#include "storage/AudioManager.h"

MovingState* MovingState::create(BoardSprite* board) {
    return engine::createAutoreleased<MovingState>(
        [board](MovingState& state) { return state.init(board); });
}

bool MovingState::init(BoardSprite* board) {
    if (!BoardState::init(board)) {
        return false;
    }
    targetCell = Cell(-1, -1);
    return true;
}

void MovingState::update(float dt) {
    BoardState::update(dt);
}

void MovingState::move() {
    BoardSprite* board = getSpriteBoard();
    BallSprite* ball = board != nullptr ? board->getSelectedBall() : nullptr;
    Game* game = board != nullptr ? board->getGame() : nullptr;
    if (ball == nullptr || game == nullptr) {
        // Nothing to move: back to waiting rather than ignoring touches for good.
        if (board != nullptr) {
            board->waitForPlayer();
        }
        return;
    }
    board->select(nullptr);

    GameScreen* layer = board->getGameLayer();
    const Cell source = board->convertPointToCell(ball->getPosition());
    TurnEngine& turn = board->getTurnEngine();
    const MovePlan plan = turn.planMove(source, targetCell);
    // A finished game takes no more moves, also while its result screen is on the way.
    if (plan.outcome == MoveOutcome::GameOver || (layer != nullptr && layer->hasEndedGame())) {
        engine::log("Game Over Already!!!");
        return;
    }

    if (plan.outcome == MoveOutcome::NoPath) {
        AudioManager::sharedAudioManager()->playEffect(SfxCantMove);
        RefusedMoveSprite::play(board, ball, targetCell);
        engine::log("No path");
        board->waitForPlayer();
    } else {
        ball->setLocalZOrder(1);
        if (layer != nullptr) {
            layer->setUndoEnabled(true);
        }
        AudioManager::sharedAudioManager()->playEffect(SfxMove);
        // The automatic save waits until the turn has come to rest (BoardSprite::turnSettled).
        turn.bookMove(plan, board->getBackup());

        std::vector<engine::FiniteTimeAction*> steps;
        for (const Cell& cell : plan.path) {
            steps.push_back(
                engine::MoveTo::create(kSecondsPerCell, board->convertCellToPoint(cell)));
        }
        // The arrival needs this state even when the board has moved on to another.
        const engine::RefPtr<MovingState> self = this;
        steps.push_back(engine::CallFunc::create([self, ball] { self->moveDone(ball); }));
        travellingBall = ball;
        ball->runAction(engine::Sequence::create(steps));
        board->changePositionBall(source, targetCell, ball);
    }
    if (layer != nullptr) {
        layer->updateCounter();
    }
}

void MovingState::moveDone(BallSprite* ball) {
    travellingBall = nullptr;
    BoardSprite* board = getSpriteBoard();
    if (board == nullptr) {
        return;
    }
    // A watched game arrives when its record says so.
    if (BoardFeeder* feeder = board->getFeeder()) {
        arrivingBall = ball;
        feeder->travelShown();
        return;
    }
    arrive(ball);
}

void MovingState::arrive() {
    const engine::RefPtr<BallSprite> ball = std::move(arrivingBall);
    arrivingBall = nullptr;
    arrive(ball);
}

void MovingState::arrive(BallSprite* ball) {
    BoardSprite* board = getSpriteBoard();
    if (board == nullptr) {
        return;
    }
    const Arrival arrival = board->getTurnEngine().arrive();
    if (ball != nullptr) {
        ball->setLocalZOrder(0);
    }
    if (!arrival.known) {
        // The board has dropped this move (a new game or position); only a board still
        // waiting on it needs to be told.
        if (board->getState() == this) {
            board->waitForPlayer();
        }
        return;
    }
    board->showArrival(arrival);
    board->waitForPlayer();
}

void MovingState::finishTravel() {
    BallSprite* ball = travellingBall;
    BoardSprite* board = getSpriteBoard();
    if (ball == nullptr || board == nullptr) {
        return;
    }
    // Only the travel runs on the ball node itself; its picture's animations go on.
    ball->stopAllActions();
    ball->setPosition(board->convertCellToPoint(targetCell));
    moveDone(ball);
}
