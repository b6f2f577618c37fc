#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerCustom.h"
#include "services/GameServiceController.h"

// Owns the game-service controller in use and signs the player in when the application
// reports it has started. When the service's plugins cannot be loaded the manager holds a
// controller without plugins, so callers never get null: its operations do nothing and each
// logs once that the service is not available.
class GameServiceManager : public engine::Ref {
  public:
    static GameServiceManager* getInstance();
    // Destroys the manager and its start listener so the next getInstance builds a new one.
    // The game never calls it; tests do, to start from a fresh manager.
    static void resetInstance();

    GameServiceManager() = default;
    ~GameServiceManager() override;

    virtual GameServiceController* getController() const { return controller; }
    virtual void setController(GameServiceController* newController);
    virtual bool init();

    // The "event_app_started" step: signs in when the platform stored "autosigned" as true.
    void onAppStarted();

  private:
    engine::RefPtr<GameServiceController> controller;
    engine::RefPtr<engine::EventListenerCustom> startListener;
};
