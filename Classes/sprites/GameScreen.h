#pragma once

#include <optional>

#include "model/DailyChallenge.h"

class Game;
struct Replay;

// The game screen as the board view, the turn states and the screens around the game see it:
// the game it plays, the labels it refreshes, the undo button, the end of the game and a restart.
// The screen itself (GameLayer) implements it, so nothing below the screen, nor a screen it opens
// in turn, has to know the screen.
class GameScreen {
  public:
    // The scene file the screen is made from; the screen is the scene's child at index 1.
    static constexpr const char* kSceneFile = "GameLayer";

    virtual ~GameScreen() = default;

    virtual Game* getGame() const = 0;
    // The game to play replaces the current one (the screen keeps it).
    virtual void setGame(Game* next) = 0;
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
    // The daily challenge the game is, if it is one: such a game never takes the ordinary
    // game's automatic save.
    virtual std::optional<DailyChallenge> getDailyChallenge() const { return std::nullopt; }
    // Keeps a daily challenge's game as it stands, to go on with later; false when there is
    // none or it could not be kept.
    virtual bool keepDailyInProgress() { return false; }
};
