#include "sprites/BoardSprite.h"

#include <algorithm>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "model/Game.h"
#include "model/Hint.h"
#include "sprites/BallSprite.h"
#include "sprites/BoardFeeder.h"
#include "sprites/GameScreen.h"
#include "sprites/HintMarkerSprite.h"
#include "sprites/KeyboardCursorSprite.h"
#include "storage/AudioManager.h"
#include "storage/Persistence.h"

namespace {

// start and pause must use the same key, or pause would not stop the timer.
constexpr const char* kTickKey = "timeTick";

void playEffect(SfxResource effect) {
    AudioManager::sharedAudioManager()->playEffect(effect);
}

// Guards the table accesses: cells computed from a point can lie off the board.
bool onBoard(const Cell& cell) {
    return cell.row >= 0 && cell.row < BoardSprite::kBoardSize && cell.column >= 0 &&
           cell.column < BoardSprite::kBoardSize;
}

// What the keyboard cursor works the board through.
CursorBoard cursorBoardOf(BoardSprite* board) {
    return {board,
            board->getSpriteBoard(),
            board->getSquareSize(),
            [board](const Cell& cell) { return board->convertCellToPoint(cell); },
            [board](engine::Touch* touch) { return board->onTouchBegan(touch, nullptr); },
            [board] { return board->showHint(); },
            [board] { return board->getFeeder() == nullptr; }};
}

}  // namespace

BoardSprite* BoardSprite::create() {
    return engine::createAutoreleased<BoardSprite>();
}

BoardSprite::~BoardSprite() {
    if (touchListener != nullptr) {
        getEventDispatcher()->removeEventListener(touchListener);
    }
}

bool BoardSprite::init() {
    if (!Sprite::init()) {
        return false;
    }
    setTexture("bg_board.png");
    // Every game played on screen keeps its replay.
    turn.setRecording(true);

    spriteBoard = engine::Sprite::create("board.png");
    if (spriteBoard == nullptr) {
        // Without its picture the board still has to hold the balls.
        spriteBoard = engine::Sprite::create();
    }
    addChild(spriteBoard);
    const engine::Size size = getContentSize();
    spriteBoard->setPosition(size.width / 2, size.height / 2);
    // Keyboard play; a child of the board view, so a rebuild of the balls keeps it.
    if ((cursor = KeyboardCursorSprite::create(cursorBoardOf(this))) != nullptr) {
        addChild(cursor, KeyboardCursorSprite::kZOrder);
    }

    waitForPlayer();

    selectedBall = nullptr;
    game = nullptr;
    backupGame = Game::create();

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
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

bool BoardSprite::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // A game being watched takes no input.
    if (state != nullptr && touch != nullptr && feeder == nullptr) {
        // The state may hand over to its successor while it handles the touch.
        const engine::RefPtr<TurnState> current = state;
        current->handleInput(touch->getLocation());
    }
    return false;
}

void BoardSprite::setWaitingStateMaker(WaitingStateMaker maker) {
    makeWaitingState = maker;
    if (state == nullptr) {
        waitForPlayer();
    }
}

void BoardSprite::waitForPlayer() {
    if (makeWaitingState != nullptr) {
        setState(makeWaitingState(this));
    }
}

void BoardSprite::setState(TurnState* next) {
    if (next == state) {
        return;
    }
    // The state handing over may still be running: it goes at the end of the frame.
    if (state != nullptr) {
        state->retain();
        state->autorelease();
    }
    state = next;
}

// Geometry.

engine::Size BoardSprite::getSquareSize() const {
    const engine::Size size = spriteBoard->getContentSize();
    // The paddings come off before the division: with a picture 363 wide, 363 - (2 + 1) = 360 is
    // shared by kBoardSize columns.
    return engine::Size(
        static_cast<float>((double(size.width) - (double(paddingLeft) + paddingRight)) /
                           kBoardSize),
        static_cast<float>((double(size.height) - (double(paddingTop) + paddingBottom)) /
                           kBoardSize));
}

engine::Point BoardSprite::convertCellToPoint(int row, int column) const {
    const engine::Size square = getSquareSize();
    // The 0.5 gives the centre of the square. With squares 40 wide and a left padding of 2, column
    // 0 is at 22 and column 3 at 142. Row 0 lies next to the bottom padding.
    return engine::Point(
        static_cast<float>(double(paddingLeft) + (column + 0.5) * double(square.width)),
        static_cast<float>(double(paddingBottom) + (row + 0.5) * double(square.height)));
}

engine::Point BoardSprite::convertCellToPoint(const Cell& cell) const {
    return convertCellToPoint(cell.row, cell.column);
}

Cell BoardSprite::convertPointToCell(const engine::Point& point) const {
    const engine::Size size = spriteBoard->getContentSize();
    // A board without a picture can have no size; (-1, -1) avoids the division by zero and is
    // rejected by onBoard.
    if (size.width <= 0 || size.height <= 0) {
        return Cell(-1, -1);
    }
    // The fraction is dropped and the paddings are left out. A point on the far edge gives
    // kBoardSize, which is already off the board, so check the cell before indexing with it.
    return Cell(static_cast<int>(point.y * kBoardSize / size.height),
                static_cast<int>(point.x * kBoardSize / size.width));
}

// The ball tables.

void BoardSprite::addBall(BallSprite* ball, const Cell& cell) {
    if (ball == nullptr) {
        return;
    }
    // This touches the view alone; the caller enters the ball in balls or nextBalls.
    spriteBoard->addChild(ball, 0);
    ball->setPosition(convertCellToPoint(cell));
}

void BoardSprite::placeBall(BallSprite* ball, const Cell& cell) {
    if (ball == nullptr) {
        return;
    }
    // The old entry is found from where the ball is drawn, not from a remembered cell, so the
    // position must still be the old one. The entry for the new cell is not written here.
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
        // Clearing comes before writing, so a ball whose two cells are the same keeps its entry.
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
    // Another choice of the player's: the hint shown for the old one is over.
    HintMarkerSprite::hide(spriteBoard);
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
    showRelocations(turn.relocateCoveredAnnouncements());
}

void BoardSprite::grow() {
    showGrowth(turn.growAnnouncement());
}

int BoardSprite::explode() {
    return showExplosion(turn.explodeLines());
}

void BoardSprite::showRelocations(const std::vector<Relocation>& relocations) {
    for (const Relocation& moved : relocations) {
        BallSprite* next = getNextBall(moved.index);
        if (next == nullptr) {
            continue;
        }
        // Moved first, so placeBall clears only the entry of the new (empty) cell and the
        // ball standing on the old one keeps its entry.
        next->setPosition(convertCellToPoint(moved.to));
        placeBall(next, moved.to);
    }
}

void BoardSprite::showGrowth(const Growth& growth) {
    // New balls (the clock's growth in the action mode) may stand on the hinted cell.
    HintMarkerSprite::hide(spriteBoard);
    showRelocations(growth.relocations);
    // A ball the board had no room for must not take over the entry of the ball standing there.
    for (int index : growth.refused) {
        if (BallSprite* next = getNextBall(index)) {
            next->removeFromParent();
            nextBalls[index] = nullptr;
        }
    }
    int countdown = static_cast<int>(growth.grown.size());
    const unsigned id = growth.id;
    for (const GrownBall& grown : growth.grown) {
        --countdown;
        BallSprite* ball = getNextBall(grown.index);
        balls[grown.cell.row][grown.cell.column] = ball;
        if (grown.index >= 0 && grown.index < kNextBallSlots) {
            nextBalls[grown.index] = nullptr;  // it is a board ball now
        }
        if (ball != nullptr) {
            ball->growUp(
                engine::CallFunc::create([this, countdown, id] { growDone(countdown, id); }));
        } else if (countdown <= 0) {
            growDone(countdown, id);
        }
    }
    if (growth.announced) {
        showAnnouncement();
    } else if (growth.end != GameEnd::NotOver) {
        gameover();
    }
}

void BoardSprite::growDone(int countdown, unsigned growthId) {
    // A growth the board has already finished (or forgotten) says nothing more.
    if (!turn.isGrowthPending(growthId)) {
        return;
    }
    engine::log("Countdown for grow done: %d", countdown);
    if (countdown > 0) {
        return;
    }
    if (feeder != nullptr) {
        feeder->growthShown(growthId);
        return;
    }
    showGrowthEnd(turn.finishGrowth(growthId));
}

void BoardSprite::showGrowthEnd(const GrowthEnd& end) {
    if (!end.known) {
        return;
    }
    showExplosion(end.explosion);
    if (end.announced) {
        showAnnouncement();
    } else if (end.end != GameEnd::NotOver) {
        gameover();
    }
    if (end.settled) {
        turnSettled();
    }
}

void BoardSprite::showArrival(const Arrival& arrival) {
    showExplosion(arrival.explosion);
    showRelocations(arrival.relocations);
    if (arrival.grew) {
        showGrowth(arrival.growth);
    }
    if (arrival.settled) {
        turnSettled();
    }
}

void BoardSprite::showAnnouncement() {
    displayNextBalls();
    if (gameLayer != nullptr) {
        gameLayer->displayNextBalls();
    }
}

int BoardSprite::showExplosion(const LineClear& clear) {
    for (const std::vector<Cell>& line : clear.lines) {
        for (const Cell& cell : line) {
            // A cell shared by two lines finds its sprite only the first time.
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
    return clear.points;
}

void BoardSprite::turnSettled() {
    // Slot 0 holds the position the player last saw: a move's turn that has come to rest, never
    // a ball halfway or a growth still to explode, nor a game that has ended.
    if (game == nullptr || game->getGameEnd() != GameEnd::NotOver || feeder != nullptr ||
        (gameLayer != nullptr && gameLayer->hasEndedGame())) {
        return;
    }
    // A daily challenge keeps its own and leaves the ordinary game's save alone.
    if (gameLayer != nullptr && gameLayer->getDailyChallenge()) {
        gameLayer->keepDailyInProgress();
        return;
    }
    Persistence::sharedInstance()->saveGame(game, 0);
}

void BoardSprite::explodeDone(BallSprite* ball) {
    // A ball caught by a line while still on its way would never arrive: let it arrive now,
    // so its move ends.
    if (state != nullptr && state->getTravellingBall() == ball) {
        state->finishTravel();
    }
    // It is running this very callback: keep it alive until the end of the frame.
    ball->retain();
    ball->autorelease();
    ball->removeFromParentAndCleanup(false);
    if (gameLayer != nullptr) {
        gameLayer->updateScore();
    }
}

// Slots are overwritten without removing what they held, so they must have been emptied first, as
// grow and reloadBoard do.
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

void BoardSprite::completePendingSteps() {
    // The feeder runs the steps of a watched game in their recorded order, and no others.
    if (feeder != nullptr) {
        return;
    }
    if (state != nullptr && state->getTravellingBall() != nullptr) {
        state->finishTravel();
    }
    showGrowthEnd(turn.finishAllGrowths());
}

void BoardSprite::reloadBoard() {
    waitForPlayer();
    for (auto& row : balls) {
        for (BallSprite*& ball : row) {
            ball = nullptr;
        }
    }
    for (BallSprite*& next : nextBalls) {
        next = nullptr;
    }
    setSelectedBall(nullptr);
    // Whatever was under way belongs to the board being discarded.
    turn.forgetPending();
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
    showAnnouncement();
}

bool BoardSprite::showHint() {
    // Only while the board waits for the player: mid-turn the position is about to change, a
    // decided game takes no more moves, and a replay being watched plays its own.
    if (game == nullptr || game->isGameOver() || state == nullptr || state->getName() != "WAIT" ||
        feeder != nullptr || (gameLayer != nullptr && gameLayer->hasEndedGame())) {
        return false;
    }
    const std::optional<HintMove> hint = findHint(*game);
    if (!hint) {
        engine::log("No hint: no ball can move");
        return false;
    }
    // Asked again for the hint still on the board: shown again, not counted again.
    const HintMarkerSprite* shown = HintMarkerSprite::shownOn(spriteBoard);
    const bool repeated = shown != nullptr && shown->getCell() == hint->to &&
                          selectedBall != nullptr && selectedBall == getBall(hint->from);
    if (!repeated) {
        turn.noteHint();
        engine::log("Hint: %d,%d to %d,%d", hint->from.row, hint->from.column, hint->to.row,
                    hint->to.column);
        select(getBall(hint->from));
        HintMarkerSprite::show(spriteBoard, getSquareSize(), convertCellToPoint(hint->to),
                               hint->to);
    }
    if (cursor != nullptr) {
        cursor->pointAt(hint->to);
    }
    return true;
}

void BoardSprite::undoGame() {
    // Only the waiting state takes a move back; during a travel the press does nothing.
    if (state != nullptr) {
        state->undo();
    }
}

// The timer.

void BoardSprite::start() {
    // A watched game's seconds come from its feeder.
    if (feeder == nullptr) {
        schedule([this](float dt) { timeTick(dt); }, kTickSeconds, kTickKey);
    }
    running = true;
}

void BoardSprite::setFeeder(BoardFeeder* next) {
    feeder = next;
    turn.setRecording(next == nullptr);
    if (next != nullptr) {
        unschedule(kTickKey);
        if (cursor != nullptr) {
            cursor->setVisible(false);
        }
    }
}

void BoardSprite::pause() {
    unschedule(kTickKey);
    running = false;
}

void BoardSprite::timeTick(float dt) {
    if (!running || game == nullptr) {
        return;
    }
    const TickEffects tick = turn.tick();
    if (tick.warning) {
        playEffect(SfxTick);
    }
    if (tick.grew) {
        showGrowth(tick.growth);
    }
    if (tick.counterShown && gameLayer != nullptr) {
        gameLayer->updateCounter();
    }
    if (tick.end != GameEnd::NotOver) {
        gameover();
    }
    if (tick.counterLogged) {
        engine::log("Counter: %d", game->getCounter());
    }
}

void BoardSprite::gameover() {
    // The tick stays scheduled, but timeTick returns at once while this is false, so the timer
    // does not bring up the result screen again.
    running = false;
    if (gameLayer != nullptr) {
        gameLayer->showResultScreen();
    }
}

// The game and its undo backup.

void BoardSprite::setGame(Game* current) {
    game = current;
    turn.setGame(current);
    if (game != nullptr) {
        backup(game);
    }
}

void BoardSprite::backup(Game* from) {
    // Copies the contents into the existing backup, so later changes to the game do not reach it.
    if (from != nullptr && backupGame != nullptr && from != backupGame) {
        *backupGame = *from;
    }
}

void BoardSprite::restore() {
    // The game object is overwritten in place, so pointers to it stay valid. The sprites are not
    // touched; reloadBoard has to follow to show the restored state.
    if (game != nullptr && backupGame != nullptr) {
        *game = *backupGame;
    }
}
