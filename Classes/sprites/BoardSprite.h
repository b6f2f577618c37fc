#pragma once

#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "model/Cell.h"

class BallSprite;
class BoardState;
class Game;
class GameLayer;

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

// The 9 x 9 board of the game screen. It keeps the view in step with the model: one ball sprite
// per occupied cell, a small one per announced ball, the two board events of a turn (lines
// exploding, announced balls growing) done in model and view together. It hands every touch
// to the current turn state, runs the one-second game timer and keeps the undo backup.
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
    virtual GameLayer* getGameLayer() const { return gameLayer; }
    virtual void setGameLayer(GameLayer* layer) { gameLayer = layer; }
    virtual BallSprite* getSelectedBall() const { return selectedBall; }
    virtual void setSelectedBall(BallSprite* ball) { selectedBall = ball; }
    virtual BoardState* getState() const { return state; }
    // The old state lives on until the end of the frame, so it may finish what it was doing.
    virtual void setState(BoardState* next);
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
    void handleOverlap();
    void grow();
    void growDone(int countdown);
    int explode();
    void explodeDone(BallSprite* ball);
    void displayNextBalls();
    void reloadBoard();
    void undoGame();
    void start();
    void timeTick(float dt);
    void gameover();
    bool isTimerRunning() const { return running; }

    // Applies to the model what the turn still has pending (a ball on its way, the explosion
    // at the end of a growth), so a board rebuilt from the model is the one the rules give.
    void completePendingSteps();

    void setGame(Game* game);
    Game* getGame() const { return game; }
    void backup(Game* from);
    void restore();
    Game* getBackup() const { return backupGame; }

    engine::Sprite* getSpriteBoard() const { return spriteBoard; }

  private:
    // After the lines of a growth that filled the board exploded: announce again, or end.
    void announceAfterGrowth();
    void forgetPendingGrowths();

    float paddingLeft = 2.0f;
    float paddingRight = 1.0f;
    float paddingTop = 3.0f;
    float paddingBottom = 0.0f;
    GameLayer* gameLayer = nullptr;
    BallSprite* selectedBall = nullptr;
    BoardState* state = nullptr;
    engine::Sprite* spriteBoard = nullptr;
    BallSprite* balls[kBoardSize][kBoardSize] = {};
    BallSprite* nextBalls[kNextBallSlots] = {};
    Game* game = nullptr;
    Game* backupGame = nullptr;
    bool running = false;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;  // retained

    // Growths whose closing explosion has not run yet; a rebuild runs it at once instead.
    int pendingGrowths = 0;
    // Growth callbacks of an earlier board carry an older generation and are ignored.
    unsigned growthGeneration = 0;
    // A growth filled the board while completing lines: the game ends only if no cell is free
    // once they have exploded.
    bool announceAfterExplode = false;
};
