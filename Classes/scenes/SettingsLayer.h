#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scenefile/SceneFileCallbackResolver.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Sprite.h"
#include "scenes/BaseLayer.h"

namespace engine {
class Menu;
class MenuItemToggle;
class Scene;
}  // namespace engine

// The settings: switches for music, sound effects and the game-service sign-in, the service's
// logo and a back button. The switches write straight through to the audio settings and the
// game service; the dialog keeps no settings of its own. The sign-in switch shows what the
// service reports, so a sign-in that fails or is still under way never shows as signed in.
class SettingsLayer : public BaseLayer, public engine::SceneFileCallbackResolver {
  public:
    // How often the sign-in switch asks the service while the dialog is up.
    static constexpr float kSignInPollSeconds = 0.25f;

    // The "SettingsLayer" scene file's scene; the dialog is its child at index 1.
    static engine::Scene* scene();
    static SettingsLayer* create();

    bool init() override;
    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuItem::Callback onResolveMenuItemCallback(engine::Ref* target,
                                                         const char* name) override;
    engine::Button::Handler onResolveControlCallback(engine::Ref* target,
                                                     const char* name) override;
    // Builds the switches and shows the current settings.
    void onEnter() override;
    void onExit() override;

    void setupScreen();
    void updateSettings();
    void onItemToggled(engine::Ref* sender);
    void onBackClicked(engine::Ref* sender, engine::ControlEvent event);
    // The player's name on the leaderboards, where the game service keeps one.
    void onNameClicked(engine::Ref* sender, engine::ControlEvent event);
    void showPlayerName();
    // The language switch: the next language, every text shown in it at once.
    void onLanguageClicked(engine::Ref* sender, engine::ControlEvent event);
    void replaceMenuItem(engine::Menu* menu, engine::MenuItem* oldItem, engine::MenuItem* newItem);
    void receiveSignInFeedback(engine::Ref* sender);
    void receiveSignOutFeedback(engine::Ref* sender);

    engine::MenuItem* getItemMusic() const { return itemMusic; }
    engine::MenuItem* getItemSound() const { return itemSound; }
    engine::MenuItem* getItemGameCenter() const { return itemGameCenter; }
    engine::Sprite* getSpriteGameService() const { return spriteGameService; }

  private:
    // The switch's state: 0 when on (signed in), 1 when off.
    static void showState(engine::MenuItem* item, bool on);
    void updateSignInSwitch();
    // The language switch shows the language in its own name.
    void showLanguage();

    engine::RefPtr<engine::MenuItem> itemMusic;
    engine::RefPtr<engine::MenuItem> itemSound;
    engine::RefPtr<engine::MenuItem> itemGameCenter;
    engine::RefPtr<engine::Sprite> spriteGameService;
    bool togglesBuilt = false;
};
