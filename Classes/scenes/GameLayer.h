#pragma once

#include <optional>

#include "engine/base/RefPtr.h"
#include "engine/events/KeyCode.h"
#include "engine/scenefile/SceneFileCallbackResolver.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextNode.h"
#include "model/DailyChallenge.h"
#include "model/Game.h"
#include "model/Replay.h"
#include "scenes/AutoSave.h"
#include "scenes/BaseLayer.h"
#include "scenes/DailyProgress.h"
#include "sprites/GameScreen.h"
#include "sprites/NextBallsSprite.h"
#include "sprites/PowerTraySprite.h"

class BoardSprite;

namespace engine {
class Scale9Sprite;
class Scene;
}  // namespace engine

// The screen a game is played on: the board in the centre panel, the mode badge, score and
// counter above it, the next-ball preview and the undo, pause and game-over buttons below it,
// over the banner's strip. It owns the current game and hands it to the board whenever it
// enters the stage.
class GameLayer : public BaseLayer, public engine::SceneFileCallbackResolver, public GameScreen {
  public:
    static constexpr float kScoreWidth = 520.0f;

    // The "GameLayer" scene file; the screen is the scene's child at index 1.
    static engine::Scene* scene();
    static GameLayer* create();

    ~GameLayer() override;

    bool init() override;
    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuItem::Callback onResolveMenuItemCallback(engine::Ref* target,
                                                         const char* name) override;
    engine::Button::Handler onResolveControlCallback(engine::Ref* target,
                                                     const char* name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    // Leaving the stage (a screen over it, back to the menu, the program quitting) keeps the game.
    void onExit() override;

    Game* getGame() const override { return game; }
    void setGame(Game* next) override;
    engine::Button* getUndoButton() const { return buttonUndo; }
    void setUndoEnabled(bool enabled) override;

    void updateMode();
    void updateScore() override;
    void updateCounter() override;
    void displayNextBalls() override;
    virtual void showPauseDialog();
    void showResultScreen() override;
    void restartGame() override;
    void completeTurn() override;
    const Replay* getFinishedReplay() const override {
        return finishedReplay ? &*finishedReplay : nullptr;
    }
    void setupScreen();
    // Writes the game in progress to slot 0 as the player sees it, the turn under way completed
    // first; nothing once the game has ended. False when nothing was written.
    virtual bool keepGameInProgress();
    // Starts the daily challenge on this screen: today's balls for its mode, its own best, and
    // the ordinary game's automatic save left as it is. A restart plays the same challenge again.
    void startDailyChallenge(const DailyChallenge& challenge);
    // Goes on with a daily challenge's game that was kept in progress.
    void resumeDailyChallenge(daily_progress::Resumed resumed);
    std::optional<DailyChallenge> getDailyChallenge() const override { return daily; }
    bool keepDailyInProgress() override;

    void onUndoClicked(engine::Ref* sender, engine::ControlEvent event);
    void onPauseClicked(engine::Ref* sender, engine::ControlEvent event);
    // Shows the hint's move on the board (counted by the game); nothing while the screen leaves.
    void onHintClicked(engine::Ref* sender, engine::ControlEvent event);
    void onGOClicked(engine::Ref* sender, engine::ControlEvent event);

    // From the moment the game ends (the result screen is on its way, or waits for the screen
    // to come back) until the screen enters the stage again: no move may change the game then.
    bool hasEndedGame() const override { return leavingForResult || resultPending; }

    // The board view, whose current turn state takes the touches on the board.
    BoardSprite* getBoard() const { return board; }
    PowerTraySprite* getSpritePowerTray() const { return spritePowerTray; }
    NextBallsSprite* getSpriteNextBalls() const { return spriteNextBalls; }
    engine::Sprite* getSpriteAwning() const { return spriteAwning; }
    engine::Sprite* getSpriteMode() const { return spriteMode; }
    engine::TextNode* getTextCounter() const { return textCounter; }
    engine::TextNode* getLabelScore() const { return labelScore; }
    engine::Button* getButtonMenu() const { return buttonMenu; }
    engine::Scale9Sprite* getAdsBackground() const { return adsBackground; }

  private:
    void onEnterSlideDone();

    engine::RefPtr<Game> game;
    engine::RefPtr<PowerTraySprite> spritePowerTray;
    engine::RefPtr<NextBallsSprite> spriteNextBalls;
    BoardSprite* board = nullptr;
    engine::RefPtr<engine::Sprite> spriteAwning;
    engine::RefPtr<engine::Sprite> spriteMode;
    engine::RefPtr<engine::TextNode> textCounter;
    engine::RefPtr<engine::TextNode> labelScore;
    engine::RefPtr<engine::Button> buttonMenu;
    engine::RefPtr<engine::Button> buttonUndo;
    engine::Scale9Sprite* adsBackground = nullptr;  // not retained

    // The score label's scale from the set-up; a long score shrinks it, a shorter one after
    // it gets this back.
    float labelScoreScale = 1.0f;
    // The game ended while the screen was sliding out for the pause dialog: the result screen
    // opens when the screen is back.
    bool resultPending = false;
    bool leavingForResult = false;
    AutoSave autoSave;
    // The game that ended last, as recorded: the result screen may show it again.
    std::optional<Replay> finishedReplay;
    std::optional<DailyChallenge> daily;
    // A resumed daily game's replay so far, for the board's recording to go on with once the
    // board has the game.
    std::optional<Replay> resumedRecording;
};
