#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scenefile/SceneFileCallbackResolver.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextNode.h"
#include "model/GameMode.h"
#include "scenes/BaseLayer.h"
#include "scenes/ResultScreen.h"

class Achievement;
class GameScreen;

namespace engine {
class Scene;
}  // namespace engine

// The screen after a game: its score, the mode's best score and a badge for a new best. It is
// the one place a finished game is booked (best score, completed games, achievements, the
// leaderboard), once, however often the screen enters. Done returns to the menu, replay starts
// the same mode again, reset clears the achievements and the counters behind them.
class ResultLayer : public BaseLayer,
                    public engine::SceneFileCallbackResolver,
                    public ResultScreen {
  public:
    static constexpr float kScoreScale = 0.38f;
    static constexpr float kBestScale = 0.3f;
    static constexpr float kNewScoreSeconds = 0.3f;
    static constexpr float kNewScoreDrop = 20.0f;
    static constexpr float kNewScoreStartScale = 4.0f;

    // The "ResultLayer" scene file's scene; the screen is its child at index 1.
    static engine::Scene* scene();
    static ResultLayer* create();

    bool init() override;
    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuItem::Callback onResolveMenuItemCallback(engine::Ref* target,
                                                         const char* name) override;
    engine::Button::Handler onResolveControlCallback(engine::Ref* target,
                                                     const char* name) override;
    // Scales the numbers, hides the badge and asks for an interstitial.
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // Shows the result and books the game the first time; plays the result music.
    void onEnter() override;

    virtual int getScore() const { return score; }
    void setScore(int value) override { score = value; }
    virtual GameScreen* getGameLayer() const { return gameLayer; }
    // The game screen underneath, not owned; set before the push.
    void setGameLayer(GameScreen* layer) override { gameLayer = layer; }

    void setupScreen();
    void setupMode(GameMode mode);
    void doNewScoreAnim(float duration);
    void checkUnlockAchievements();

    void onDoneClicked(engine::Ref* sender, engine::ControlEvent event);
    void onReplayClicked(engine::Ref* sender, engine::ControlEvent event);
    void onShareClicked(engine::Ref* sender, engine::ControlEvent event);
    // Plays the game just finished back on the game screen (shown only for a recorded game).
    void onWatchClicked(engine::Ref* sender, engine::ControlEvent event);
    // Asks first; the confirming answer runs resetProgress.
    void onResetAchievementsClicked(engine::Ref* sender, engine::ControlEvent event);
    // Every completed-game count and best score back to 0, every achievement locked, locally and
    // at the game service.
    void resetProgress();

    bool isBooked() const { return booked; }
    engine::TextNode* getTextScore() const { return textScore; }
    engine::TextNode* getTextBest() const { return textBest; }
    engine::Sprite* getSpriteMode() const { return spriteMode; }
    engine::Sprite* getSpriteNewHighScore() const { return spriteNewHighScore; }
    // The achievements this game unlocked, as the booking's check found them.
    const engine::RefVector<Achievement>& getUnlockedThisGame() const { return unlockedThisGame; }

  private:
    // Where the unlock toasts stand: the usual place, or under the buttons when that is on them.
    float unlockToastBottom() const;
    // Raises the best score, counts the game, runs the achievement check, submits the score.
    void bookGame(GameMode mode);
    // The best the score is weighed against: the mode's, or its daily challenge's of that day.
    int bestOf(GameMode mode) const;

    int score = 0;
    GameScreen* gameLayer = nullptr;
    engine::RefPtr<engine::TextNode> textScore;
    engine::RefPtr<engine::TextNode> textBest;
    engine::RefPtr<engine::Sprite> spriteMode;
    engine::RefPtr<engine::Sprite> spriteNewHighScore;
    bool booked = false;
    engine::RefVector<Achievement> unlockedThisGame;
};
