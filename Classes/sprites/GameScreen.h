#pragma once

class Game;
struct Replay;

// The game screen as the board view, the turn states and the dialogs over the game see it: the
// labels it refreshes, the undo button, the end of the game and a restart. The screen itself
// (GameLayer) implements it, so nothing below the screens has to know the screen.
class GameScreen {
  public:
    virtual ~GameScreen() = default;

    virtual Game* getGame() const = 0;
    virtual void updateScore() = 0;
    virtual void updateCounter() = 0;
    virtual void displayNextBalls() = 0;
    virtual void setUndoEnabled(bool enabled) = 0;
    virtual void showResultScreen() = 0;
    // From the moment the game ends until the screen enters the stage again.
    virtual bool hasEndedGame() const = 0;
    // A new game of the same mode replaces the current one.
    virtual void restartGame() = 0;
    // What the turn still has pending happens now (a ball on its way, a growth's explosion).
    virtual void completeTurn() = 0;
    // The replay of the game that has just ended on the screen, or null (none was recorded).
    virtual const Replay* getFinishedReplay() const { return nullptr; }
};
