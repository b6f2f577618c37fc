#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/ui/Sprite.h"
#include "model/Cell.h"
#include "model/Game.h"
#include "model/TurnEngine.h"
#include "model/TurnSteps.h"
#include "sprites/TurnState.h"

class BallSprite;
class BoardFeeder;
class GameScreen;
class KeyboardCursorSprite;

namespace engine {
class Event;
class Touch;
}  // namespace engine

// The 9 x 9 board of the game screen. It shows what the turn engine decides: one ball sprite per
// occupied cell, a small one per announced ball, and the animations of each step of a turn
// (lines exploding, announced balls growing); when an animation ends it asks the engine for the
// next step. It hands every touch to the current turn state, runs the one-second game timer
// and keeps the undo backup.
class BoardSprite : public engine::Sprite {
  public:
    static constexpr int kBoardSize = 9;
    static constexpr int kNextBallSlots = 3;
    static constexpr float kTickSeconds = 1.0f;

    static BoardSprite* create();

    ~BoardSprite() override;

    bool init() override;
    void onEnter() override;
    void update(float dt) override {}
    // Stops the timer; the engine calls it when the game screen leaves the stage.
    void pause() override;

    virtual float getPaddingLeft() const { return paddingLeft; }
    virtual void setPaddingLeft(float padding) { paddingLeft = padding; }
    virtual float getPaddingRight() const { return paddingRight; }
    virtual void setPaddingRight(float padding) { paddingRight = padding; }
    virtual float getPaddingTop() const { return paddingTop; }
    virtual void setPaddingTop(float padding) { paddingTop = padding; }
    virtual float getPaddingBottom() const { return paddingBottom; }
    virtual void setPaddingBottom(float padding) { paddingBottom = padding; }
    // The game screen to notify, seen through what the board needs of it.
    virtual GameScreen* getGameLayer() const { return gameLayer; }
    virtual void setGameLayer(GameScreen* layer) { gameLayer = layer; }
    virtual BallSprite* getSelectedBall() const { return selectedBall; }
    virtual void setSelectedBall(BallSprite* ball) { selectedBall = ball; }
    virtual TurnState* getState() const { return state; }
    // The old state lives on until the end of the frame, so it may finish what it was doing.
    virtual void setState(TurnState* next);
    // How the board makes its waiting state (the game screen's side knows the states); set
    // once, and the board waits for the player from then on.
    void setWaitingStateMaker(WaitingStateMaker maker);
    // A fresh waiting state becomes current (nothing happens without a maker).
    void waitForPlayer();
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    // Geometry, in the board image's coordinates.
    engine::Point convertCellToPoint(const Cell& cell) const;
    engine::Point convertCellToPoint(int row, int column) const;
    // A point on the right or top edge maps to column or row 9, which is off the board.
    Cell convertPointToCell(const engine::Point& point) const;
    engine::Size getSquareSize() const;

    // The ball tables are not touched.
    void addBall(BallSprite* ball, const Cell& cell);
    // Clears the table entry under the ball's current position and puts it at the cell.
    void placeBall(BallSprite* ball, const Cell& cell);
    // Null for an empty cell or one off the board.
    BallSprite* getBall(const Cell& cell) const;
    void changePositionBall(const Cell& from, const Cell& to, BallSprite* ball);
    // The small sprite of announced ball i, or null.
    BallSprite* getNextBall(int index) const;

    void select(BallSprite* ball);
    // Each runs one step of the rules now and shows it.
    void handleOverlap();
    void grow();
    int explode();

    // Show a step's result (the model has it already).
    int showExplosion(const LineClear& clear);
    void showRelocations(const std::vector<Relocation>& relocations);
    void showGrowth(const Growth& growth);
    void showGrowthEnd(const GrowthEnd& end);
    void showArrival(const Arrival& arrival);
    // A growing ball's animation has ended; the last one of its growth carries countdown 0.
    void growDone(int countdown, unsigned growthId);
    void explodeDone(BallSprite* ball);
    void displayNextBalls();
    void reloadBoard();
    void undoGame();
    // The hint's move shown while the board waits: its ball selected, a marker on its target
    // and the keyboard cursor there too; the game counts it (not again for a second press on the
    // same hint). False (nothing shown) mid-turn, once the game is decided or when no ball can
    // move.
    bool showHint();
    void start();
    void timeTick(float dt);
    void gameover();
    bool isTimerRunning() const { return running; }
    // The move's turn has come to rest (nothing of it is left to animate), or undo has put a
    // position back: the automatic save gets what the player sees.
    void turnSettled();

    // Runs what the turn still has pending (a ball on its way, the explosion at the end of a
    // growth), so a board rebuilt from the model is the one the rules give.
    void completePendingSteps();

    TurnEngine& getTurnEngine() { return turn; }

    // A recorded game is being watched: the feeder drives the board (see BoardFeeder) and the
    // game is not recorded again. Null gives the board back to the player.
    void setFeeder(BoardFeeder* next);
    BoardFeeder* getFeeder() const { return feeder; }

    void setGame(Game* game);
    Game* getGame() const { return game; }
    void backup(Game* from);
    void restore();
    Game* getBackup() const { return backupGame; }

    engine::Sprite* getSpriteBoard() const { return spriteBoard; }

  private:
    void showAnnouncement();

    float paddingLeft = 2.0f;
    float paddingRight = 1.0f;
    float paddingTop = 3.0f;
    float paddingBottom = 0.0f;
    GameScreen* gameLayer = nullptr;
    BallSprite* selectedBall = nullptr;
    engine::RefPtr<TurnState> state;
    WaitingStateMaker makeWaitingState = nullptr;
    engine::Sprite* spriteBoard = nullptr;
    BallSprite* balls[kBoardSize][kBoardSize] = {};
    BallSprite* nextBalls[kNextBallSlots] = {};
    Game* game = nullptr;
    engine::RefPtr<Game> backupGame;
    bool running = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    TurnEngine turn;
    KeyboardCursorSprite* cursor = nullptr;  // a child: the board's own keys
    BoardFeeder* feeder = nullptr;           // not owned
};
