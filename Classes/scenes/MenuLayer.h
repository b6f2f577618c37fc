#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scenefile/SceneFileCallbackResolver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Sprite.h"
#include "model/GameMode.h"
#include "scenes/BaseLayer.h"

namespace engine {
class FiniteTimeAction;
class Scale9Sprite;
class Scene;
}  // namespace engine

// The main menu, the root of the scene stack for the whole run. A row of mode items; the first
// choice slides a Play and a Load button in, later choices slide them out and new ones in from
// the side of the new mode. Play resumes the mode's automatic save or starts a new game, Load
// opens the mode's save slots, Daily starts the mode's challenge of the day. An Extra item folds
// out settings, leaderboards and achievements; the rate and social items open the store and the
// social page. The back key asks, then quits.
class MenuLayer : public BaseLayer, public engine::SceneFileCallbackResolver {
  public:
    static constexpr float kModeSlideSeconds = 0.5f;
    static constexpr float kPlayX = 160.0f;
    static constexpr float kLoadX = 95.0f;
    static constexpr float kDailyX = 225.0f;
    static constexpr float kExtrasSeconds = 0.3f;

    // The "MenuLayer" scene file's scene; the menu is its child at index 1.
    static engine::Scene* scene();
    static MenuLayer* create();

    bool init() override;
    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuItem::Callback onResolveMenuItemCallback(engine::Ref* target,
                                                         const char* name) override;
    engine::Button::Handler onResolveControlCallback(engine::Ref* target,
                                                     const char* name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // Lays the banner strip out, plays the menu music.
    void onEnter() override;

    virtual void onTimeModeClicked(engine::Ref* sender);
    virtual void onMoveModeClicked(engine::Ref* sender);
    virtual void onEndlessModeClicked(engine::Ref* sender);
    virtual void onActionModeClicked(engine::Ref* sender);
    virtual void onSettingsClicked(engine::Ref* sender);
    virtual void onShopClicked(engine::Ref* sender);
    virtual void onTrophiesClicked(engine::Ref* sender);
    virtual void onRankingClicked(engine::Ref* sender);
    virtual void onTwitterClicked(engine::Ref* sender);
    virtual void onRatingClicked(engine::Ref* sender);
    virtual void onFacebookClicked(engine::Ref* sender);
    virtual void onExtraClicked(engine::Ref* sender);
    virtual void onPlayClicked(engine::Ref* sender, engine::ControlEvent event);
    virtual void onLoadClicked(engine::Ref* sender, engine::ControlEvent event);
    virtual void onDailyClicked(engine::Ref* sender, engine::ControlEvent event);
    virtual GameMode getGameMode() const { return gameMode; }
    virtual void setGameMode(GameMode mode) { gameMode = mode; }

    // Resumes the mode's automatic save, or starts a new game of the mode, on the game screen.
    void startGame(GameMode mode);
    // The mode's daily challenge game kept in progress, or else today's challenge, on the game
    // screen; the mode's ordinary game in progress stays where it is.
    void startDailyChallenge(GameMode mode);
    void setupScreen();
    void setExtrasVisible(bool visible);
    void updateMode(bool forward);
    void doSelectModeAnim(bool forward, engine::FiniteTimeAction* action);
    void setButtonPlayAndLoadVisible();
    void updateExtrasEnableability(engine::MenuItem* item);
    void updateExtrasVisibility(engine::MenuItem* item);

    bool isExtrasVisible() const { return extrasVisible; }
    engine::Sprite* getSpriteLogo() const { return spriteLogo; }
    engine::MenuItem* getItemExtra() const { return itemExtra; }
    engine::MenuItem* getItemSettings() const { return itemSettings; }
    engine::MenuItem* getItemRank() const { return itemRank; }
    engine::MenuItem* getItemTrophies() const { return itemTrophies; }
    engine::Menu* getMenuMode() const { return menuMode; }
    engine::Button* getButtonPlay() const { return buttonPlay; }
    engine::Button* getSpareButtonPlay() const { return spareButtonPlay; }
    engine::Button* getButtonLoad() const { return buttonLoad; }
    engine::Button* getSpareButtonLoad() const { return spareButtonLoad; }
    engine::Button* getButtonDaily() const { return buttonDaily; }
    engine::Button* getSpareButtonDaily() const { return spareButtonDaily; }
    engine::Scale9Sprite* getAdsBackground() const { return adsBackground; }

  private:
    void chooseMode(GameMode mode);
    engine::Button* makeSpare(engine::Button* model, const char* normal, const char* pressed,
                              void (MenuLayer::*handler)(engine::Ref*, engine::ControlEvent));
    void setModeItemEnabled(GameMode mode, bool enabled);
    void quit();

    GameMode gameMode = MoveMode;
    engine::RefPtr<engine::Sprite> spriteLogo;
    engine::RefPtr<engine::MenuItem> itemExtra;
    engine::RefPtr<engine::MenuItem> itemFacebook;
    engine::RefPtr<engine::MenuItem> itemTwitter;
    engine::RefPtr<engine::MenuItem> itemRate;
    engine::RefPtr<engine::MenuItem> itemSettings;
    engine::RefPtr<engine::MenuItem> itemShop;
    engine::RefPtr<engine::MenuItem> itemTrophies;
    engine::RefPtr<engine::MenuItem> itemRank;
    engine::RefPtr<engine::Menu> menuMode;
    engine::RefPtr<engine::Button> buttonPlay;
    engine::RefPtr<engine::Button> spareButtonPlay;
    engine::RefPtr<engine::Button> buttonLoad;
    engine::RefPtr<engine::Button> spareButtonLoad;
    engine::RefPtr<engine::Button> buttonDaily;
    engine::RefPtr<engine::Button> spareButtonDaily;
    bool extrasVisible = false;
    engine::Scale9Sprite* adsBackground = nullptr;  // held without a reference
};
