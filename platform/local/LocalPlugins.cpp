/*
 * Puts the desktop versions of the game's plugins, platform facts and player names in place, and
 * takes them out again. All of them share one store, so a name or score changed through one is
 * seen by the others. registerAll has to come before the game loads its plugins, and announceStart
 * after it.
 */
#include "local/LocalPlugins.h"

#include "engine/events/EventDispatcher.h"
#include "engine/io/KeyValueStore.h"
#include "engine/plugin/PluginManager.h"
#include "engine/plugin/ProtocolPlatform.h"
#include "engine/scene/Director.h"
#include "local/DesktopPlatformInfo.h"
#include "local/LocalGameServiceStore.h"
#include "local/LocalPlayerNames.h"
#include "local/LocalUserPlugin.h"
#include "local/NoInventoryAdsPlugin.h"
#include "services/GameServiceManager.h"

namespace local {
namespace {

constexpr const char* kAds = "AdsAdmob";
constexpr const char* kUser = "UserGooglePlay";
constexpr const char* kSocial = "SocialGooglePlay";

}  // namespace

void LocalPlugins::registerAll(std::shared_ptr<LocalGameServiceStore> store,
                               LocalSocialPlugin::Catalogue catalogue) {
    using engine::plugin::PluginManager;
    PluginManager::registerFactory(kAds, [] { return std::make_unique<NoInventoryAdsPlugin>(); });
    PluginManager::registerFactory(kUser,
                                   [store] { return std::make_unique<LocalUserPlugin>(store); });
    // The factory holds its own copies of the store pointer and the catalogue, so it can still
    // build a plugin after registerAll has returned.
    PluginManager::registerFactory(kSocial, [store, catalogue] {
        return std::make_unique<LocalSocialPlugin>(store, catalogue);
    });
    engine::plugin::ProtocolPlatform::setImplementation(std::make_shared<DesktopPlatformInfo>());
    PlayerNames::use(std::make_shared<LocalPlayerNames>(store));
}

void LocalPlugins::unregisterAll() {
    using engine::plugin::PluginManager;
    for (const char* name : {kAds, kUser, kSocial}) {
        PluginManager::unregisterFactory(name);
    }
    engine::plugin::ProtocolPlatform::setImplementation(nullptr);
    PlayerNames::use(nullptr);
}

void LocalPlugins::announceStart(LocalGameServiceStore& store) {
    // Set before the event goes out, so that a listener reading the key finds this run's value.
    engine::KeyValueStore::getInstance()->setBoolForKey("autosigned", store.isSignedIn());
    // The game makes its game-service manager on first use, which at start-up is later than
    // this; made now, its listener hears the event.
    GameServiceManager::getInstance();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_app_started");
}

}  // namespace local
