#include "services/GameServiceManager.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "services/GameServiceController.h"
#include "services/GooglePlayAgent.h"

namespace {

GameServiceManager* gInstance = nullptr;

// Stands in when the game service's plugins are missing; every operation of the base finds
// no plugin and does nothing.
class UnavailableGameService final : public GameServiceController {
  public:
    // Succeeds without attaching plugins, so both pointers stay null and the inherited operations
    // stop at their plugin checks.
    bool init() override { return true; }
};

}  // namespace

GameServiceManager* GameServiceManager::getInstance() {
    if (gInstance == nullptr) {
        gInstance = engine::createAutoreleased<GameServiceManager>();
        if (gInstance != nullptr) {
            // The autorelease pool will drop its reference, so the global pointer needs one of its
            // own; resetInstance() gives it back.
            gInstance->retain();
        }
    }
    return gInstance;
}

void GameServiceManager::resetInstance() {
    if (gInstance != nullptr) {
        gInstance->release();
        gInstance = nullptr;
    }
}

GameServiceManager::~GameServiceManager() {
    // The listener's handler captures this, so it must not stay registered once the manager is
    // gone.
    if (startListener != nullptr) {
        // Held with a reference of its own, so this is safe also after the dispatcher dropped it.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(startListener);
    }
}

void GameServiceManager::setController(GameServiceController* newController) {
    controller = newController;
}

bool GameServiceManager::init() {
    setController(GooglePlayAgent::create());
    if (controller == nullptr) {
        engine::logOnce("game-service-unavailable",
                        "GameService plugins are missing; running without the game service");
        setController(engine::createAutoreleased<UnavailableGameService>());
    }
    // Registered after a controller is in place, because onAppStarted() uses it unchecked.
    startListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "event_app_started", [this](engine::EventCustom*) { onAppStarted(); });
    return controller != nullptr;
}

void GameServiceManager::onAppStarted() {
    // A missing "autosigned" value counts as false, so no sign-in starts.
    if (engine::KeyValueStore::getInstance()->getBoolForKey("autosigned", false)) {
        controller->login();
    }
}
