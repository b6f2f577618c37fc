#pragma once

#include "engine/scenefile/SceneFileCallbackResolver.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"
#include "scenes/BaseLayer.h"

class GameScreen;

namespace engine {
class Scene;
}

// The dialog that interrupts a game: resume (also its back button and the back key), restart,
// main menu, settings and save. Settings and save replace the dialog, so their way back leads to
// the game screen. It keeps no state besides the game screen it belongs to.
class PauseLayer : public BaseLayer, public engine::SceneFileCallbackResolver {
  public:
    // The "PauseLayer" scene file's scene; the dialog is its child at index 1.
    static engine::Scene* scene();
    static PauseLayer* create();

    bool init() override;
    // Offers every name to the base; binds none of its own.
    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuItem::Callback onResolveMenuItemCallback(engine::Ref* target,
                                                         const char* name) override;
    engine::Button::Handler onResolveControlCallback(engine::Ref* target,
                                                     const char* name) override;

    virtual void onResumeClicked(engine::Ref* sender, engine::ControlEvent event);
    virtual void onRestartClicked(engine::Ref* sender, engine::ControlEvent event);
    virtual void onMenuClicked(engine::Ref* sender, engine::ControlEvent event);
    virtual void onSettingsClicked(engine::Ref* sender, engine::ControlEvent event);
    virtual void onSaveClicked(engine::Ref* sender, engine::ControlEvent event);
    virtual GameScreen* getGameLayer() const { return gameLayer; }
    // The game screen underneath, not owned; set before the push.
    virtual void setGameLayer(GameScreen* layer) { gameLayer = layer; }

  private:
    GameScreen* gameLayer = nullptr;
};
