#include "sprites/BoardSprite.h"

#include <algorithm>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/CallFunc.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "model/Game.h"
#include "model/GameEndReason.h"
#include "scenes/GameLayer.h"
#include "sprites/BallSprite.h"
#include "sprites/KeyboardCursorSprite.h"
#include "state/MovingState.h"
#include "state/WaitingState.h"
#include "storage/AudioManager.h"

namespace {

constexpr const char* kTickKey = "timeTick";

void playEffect(SfxResource effect) {
    AudioManager::sharedAudioManager()->playEffect(effect);
}

bool onBoard(const Cell& cell) {
    return cell.row >= 0 && cell.row < BoardSprite::kBoardSize && cell.column >= 0 &&
           cell.column < BoardSprite::kBoardSize;
}

}  // namespace

BoardSprite* BoardSprite::create() {
    return engine::createAutoreleased<BoardSprite>();
}

BoardSprite::~BoardSprite() {
    if (backupGame != nullptr) {
        backupGame->release();
    }
    if (state != nullptr) {
        state->release();
    }
    if (touchListener != nullptr) {
        getEventDispatcher()->removeEventListener(touchListener);
        touchListener->release();
    }
}

bool BoardSprite::init() {
    if (!Sprite::init()) {
        return false;
    }
    setTexture("bg_board.png");

    spriteBoard = engine::Sprite::create("board.png");
    if (spriteBoard == nullptr) {
        // Without its picture the board still has to hold the balls.
        spriteBoard = engine::Sprite::create();
    }
    addChild(spriteBoard);
    const engine::Size size = getContentSize();
    spriteBoard->setPosition(size.width / 2, size.height / 2);
    // Keyboard play; a child of the board view, so a rebuild of the balls keeps it.
    if (KeyboardCursorSprite* cursor = KeyboardCursorSprite::create(this)) {
        addChild(cursor, KeyboardCursorSprite::kZOrder);
    }

    setState(WaitingState::create(this));

    selectedBall = nullptr;
    game = nullptr;
    backupGame = Game::create();
    if (backupGame != nullptr) {
        backupGame->retain();
    }

    paddingBottom = 0.0f;
    paddingLeft = 2.0f;
    paddingRight = 1.0f;
    paddingTop = 3.0f;
    running = false;

    for (auto& row : balls) {
        for (BallSprite*& ball : row) {
            ball = nullptr;
        }
    }
    for (BallSprite*& next : nextBalls) {
        next = nullptr;
    }
    return backupGame != nullptr;
}

void BoardSprite::onEnter() {
    Sprite::onEnter();
    // One listener for the board's whole life: registering one at every entry would make every
    // tap count once per time the screen was covered.
    if (touchListener != nullptr && touchListener->isRegistered()) {
        return;
    }
    if (touchListener != nullptr) {
        touchListener->release();
    }
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->retain();
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

bool BoardSprite::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (state != nullptr && touch != nullptr) {
        // The state may hand over to its successor while it handles the touch.
        BoardState* current = state;
        current->retain();
        current->handleInput(touch->getLocation());
        current->release();
    }
    return false;
}

void BoardSprite::setState(BoardState* next) {
    if (next == state) {
        return;
    }
    if (next != nullptr) {
        next->retain();
    }
    if (state != nullptr) {
        state->autorelease();
    }
    state = next;
}

// Geometry.

engine::Size BoardSprite::getSquareSize() const {
    const engine::Size size = spriteBoard->getContentSize();
    return engine::Size(
        static_cast<float>((double(size.width) - (double(paddingLeft) + paddingRight)) /
                           kBoardSize),
        static_cast<float>((double(size.height) - (double(paddingTop) + paddingBottom)) /
                           kBoardSize));
}

engine::Point BoardSprite::convertCellToPoint(int row, int column) const {
    const engine::Size square = getSquareSize();
    return engine::Point(
        static_cast<float>(double(paddingLeft) + (column + 0.5) * double(square.width)),
        static_cast<float>(double(paddingBottom) + (row + 0.5) * double(square.height)));
}

engine::Point BoardSprite::convertCellToPoint(const Cell& cell) const {
    return convertCellToPoint(cell.row, cell.column);
}

Cell BoardSprite::convertPointToCell(const engine::Point& point) const {
    const engine::Size size = spriteBoard->getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        return Cell(-1, -1);
    }
    return Cell(static_cast<int>(point.y * kBoardSize / size.height),
                static_cast<int>(point.x * kBoardSize / size.width));
}

// The ball tables.

void BoardSprite::addBall(BallSprite* ball, const Cell& cell) {
    if (ball == nullptr) {
        return;
    }
    spriteBoard->addChild(ball, 0);
    ball->setPosition(convertCellToPoint(cell));
}

void BoardSprite::placeBall(BallSprite* ball, const Cell& cell) {
    if (ball == nullptr) {
        return;
    }
    const Cell under = convertPointToCell(ball->getPosition());
    if (onBoard(under)) {
        balls[under.row][under.column] = nullptr;
    }
    ball->setPosition(convertCellToPoint(cell));
}

BallSprite* BoardSprite::getBall(const Cell& cell) const {
    return onBoard(cell) ? balls[cell.row][cell.column] : nullptr;
}

void BoardSprite::changePositionBall(const Cell& from, const Cell& to, BallSprite* ball) {
    if (onBoard(from)) {
        balls[from.row][from.column] = nullptr;
    }
    if (onBoard(to)) {
        balls[to.row][to.column] = ball;
    }
}

BallSprite* BoardSprite::getNextBall(int index) const {
    return index >= 0 && index < kNextBallSlots ? nextBalls[index] : nullptr;
}

// The turn's board events.

void BoardSprite::select(BallSprite* ball) {
    if (game == nullptr || game->isGameOver()) {
        return;
    }
    if (selectedBall != nullptr) {
        selectedBall->setSelected(false);
    }
    if (ball != nullptr) {
        playEffect(SfxHit);
        selectedBall = ball;
        ball->setSelected(true);
    } else {
        engine::log("Diselect ball!");
        selectedBall = nullptr;
    }
}

void BoardSprite::handleOverlap() {
    if (game == nullptr) {
        return;
    }
    for (int i = 0; i < game->getNextBallCount() && i < kNextBallSlots; ++i) {
        if (game->isEmpty(game->getNextBallCell(i))) {
            continue;
        }
        game->changeNextBallCell(i);
        const Cell moved = game->getNextBallCell(i);
        if (nextBalls[i] != nullptr) {
            nextBalls[i]->setPosition(convertCellToPoint(moved));
            placeBall(nextBalls[i], moved);
        }
    }
}

void BoardSprite::grow() {
    if (game == nullptr) {
        return;
    }
    handleOverlap();
    const int count = std::min(game->getNextBallCount(), kNextBallSlots);
    // Every model addition before any animation starts. A ball the model refuses (its cell
    // could not be freed) must not take over the table entry of the ball standing there.
    std::vector<int> growing;
    for (int i = 0; i < count; ++i) {
        if (game->addBall(game->getNextBallCell(i), game->getNextBallColor(i))) {
            growing.push_back(i);
        } else if (nextBalls[i] != nullptr) {
            nextBalls[i]->removeFromParent();
            nextBalls[i] = nullptr;
        }
    }
    if (!growing.empty()) {
        ++pendingGrowths;
    }
    int countdown = static_cast<int>(growing.size());
    const unsigned generation = growthGeneration;
    for (int i : growing) {
        --countdown;
        const Cell cell = game->getNextBallCell(i);
        BallSprite* ball = nextBalls[i];
        balls[cell.row][cell.column] = ball;
        nextBalls[i] = nullptr;  // it is a board ball now
        if (ball != nullptr) {
            ball->growUp(engine::CallFunc::create([this, countdown, generation] {
                if (generation == growthGeneration) {
                    growDone(countdown);
                }
            }));
        } else if (countdown <= 0) {
            growDone(countdown);
        }
    }

    if (game->generateNextBalls() == 0) {
        // Lines the growth completed free cells when they explode; only then can the board
        // be called full.
        if (pendingGrowths > 0 && !game->getLines().empty()) {
            announceAfterExplode = true;
        } else {
            endGameWhy(game, GameEnd::BoardFull);
            gameover();
        }
        return;
    }
    displayNextBalls();
    if (gameLayer != nullptr) {
        gameLayer->displayNextBalls();
    }
}

void BoardSprite::growDone(int countdown) {
    engine::log("Countdown for grow done: %d", countdown);
    if (countdown > 0) {
        return;
    }
    if (pendingGrowths > 0) {
        --pendingGrowths;
    }
    explode();
    if (announceAfterExplode) {
        announceAfterGrowth();
    }
}

void BoardSprite::announceAfterGrowth() {
    announceAfterExplode = false;
    if (game == nullptr) {
        return;
    }
    if (game->generateNextBalls() == 0) {
        endGameWhy(game, GameEnd::BoardFull);
        gameover();
        return;
    }
    displayNextBalls();
    if (gameLayer != nullptr) {
        gameLayer->displayNextBalls();
    }
}

int BoardSprite::explode() {
    if (game == nullptr) {
        return 0;
    }
    const std::vector<std::vector<Cell>> lines = game->getLines();
    for (const std::vector<Cell>& line : lines) {
        for (const Cell& cell : line) {
            game->removeBall(cell);
            BallSprite* ball = getBall(cell);
            if (ball == nullptr) {
                continue;
            }
            balls[cell.row][cell.column] = nullptr;
            // The selected ball goes with its line; a later tap must not move a removed ball.
            if (ball == selectedBall) {
                selectedBall = nullptr;
            }
            ball->explode(engine::CallFunc::create([this, ball] { explodeDone(ball); }));
            playEffect(SfxExplode);
        }
    }
    const int points = game->calculateScore(lines);
    game->recordLines(lines);
    game->setScore(game->getScore() + points);
    game->setCombo(points > 0 ? game->getCombo() + 1 : 0);
    return points;
}

void BoardSprite::explodeDone(BallSprite* ball) {
    // A ball caught by a line while still on its way would never arrive: let it arrive now,
    // so its move ends.
    if (auto* moving = dynamic_cast<MovingState*>(state);
        moving != nullptr && moving->getTravellingBall() == ball) {
        moving->finishTravel();
    }
    // It is running this very callback: keep it alive until the end of the frame.
    ball->retain();
    ball->autorelease();
    ball->removeFromParentAndCleanup(false);
    if (gameLayer != nullptr) {
        gameLayer->updateScore();
    }
}

void BoardSprite::displayNextBalls() {
    if (game == nullptr) {
        return;
    }
    engine::log("Next ball count: %d", game->getNextBallCount());
    for (int i = 0; i < game->getNextBallCount() && i < kNextBallSlots; ++i) {
        BallSprite* next = BallSprite::create(game->getNextBallColor(i));
        nextBalls[i] = next;
        if (next != nullptr) {
            next->setSmall(true);
            addBall(next, game->getNextBallCell(i));
        }
    }
}

void BoardSprite::forgetPendingGrowths() {
    pendingGrowths = 0;
    ++growthGeneration;
}

void BoardSprite::completePendingSteps() {
    if (auto* moving = dynamic_cast<MovingState*>(state);
        moving != nullptr && moving->isTravelling()) {
        moving->finishTravel();
    }
    if (pendingGrowths > 0) {
        forgetPendingGrowths();
        explode();
        if (announceAfterExplode) {
            announceAfterGrowth();
        }
    }
}

void BoardSprite::reloadBoard() {
    setState(WaitingState::create(this));
    for (auto& row : balls) {
        for (BallSprite*& ball : row) {
            ball = nullptr;
        }
    }
    for (BallSprite*& next : nextBalls) {
        next = nullptr;
    }
    setSelectedBall(nullptr);
    forgetPendingGrowths();
    announceAfterExplode = false;
    spriteBoard->removeAllChildren();
    if (game == nullptr) {
        return;
    }

    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const Cell cell(row, column);
            if (game->isEmpty(cell)) {
                continue;
            }
            BallSprite* ball = BallSprite::create(game->getBall(cell));
            addBall(ball, cell);
            balls[row][column] = ball;
        }
    }
    displayNextBalls();
    if (gameLayer != nullptr) {
        gameLayer->displayNextBalls();
    }
}

void BoardSprite::undoGame() {
    if (auto* waiting = dynamic_cast<WaitingState*>(state)) {
        waiting->undo();
    }
}

// The timer.

void BoardSprite::start() {
    schedule([this](float dt) { timeTick(dt); }, kTickSeconds, kTickKey);
    running = true;
}

void BoardSprite::pause() {
    unschedule(kTickKey);
    running = false;
}

void BoardSprite::timeTick(float dt) {
    if (!running || game == nullptr) {
        return;
    }
    game->setDuration(game->getDuration() + 1);
    switch (game->getGameMode()) {
        case TimeMode:
            if (game->getCounter() > 0) {
                if (game->getCounter() <= 10) {
                    playEffect(SfxTick);
                }
                game->setCounter(game->getCounter() - 1);
                if (gameLayer != nullptr) {
                    gameLayer->updateCounter();
                }
            } else {
                endGameWhy(game, GameEnd::TimeRunOut);
                gameover();
            }
            engine::log("Counter: %d", game->getCounter());
            break;
        case MoveMode:
            // Below 0 only from a damaged save; it is as much the end as 0.
            if (game->getCounter() <= 0) {
                endGameWhy(game, GameEnd::MovesRunOut);
                gameover();
            }
            break;
        case ActionMode:
            if (game->getDuration() % 2 == 0) {
                grow();
            }
            if (gameLayer != nullptr) {
                gameLayer->updateCounter();
            }
            break;
        case EndlessMode:
            if (gameLayer != nullptr) {
                gameLayer->updateCounter();
            }
            break;
    }
}

void BoardSprite::gameover() {
    running = false;
    if (gameLayer != nullptr) {
        gameLayer->showResultScreen();
    }
}

// The game and its undo backup.

void BoardSprite::setGame(Game* current) {
    game = current;
    if (game != nullptr) {
        backup(game);
    }
}

void BoardSprite::backup(Game* from) {
    if (from != nullptr && backupGame != nullptr && from != backupGame) {
        *backupGame = *from;
    }
}

void BoardSprite::restore() {
    if (game != nullptr && backupGame != nullptr) {
        *game = *backupGame;
    }
}
