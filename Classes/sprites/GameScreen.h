#pragma once

#include <optional>

#include "model/DailyChallenge.h"

class Game;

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
    // The daily challenge the game is, if it is one: such a game never takes the ordinary
    // game's automatic save.
    virtual std::optional<DailyChallenge> getDailyChallenge() const { return std::nullopt; }
    // Keeps a daily challenge's game as it stands, to go on with later; false when there is
    // none or it could not be kept.
    virtual bool keepDailyInProgress() { return false; }
};
