#pragma once

#include <memory>

#include "local/LocalSocialPlugin.h"

namespace local {

class LocalGameServiceStore;

// Registers the local stand-ins under the names the game loads: "AdsAdmob" (no ads),
// "UserGooglePlay" and "SocialGooglePlay" (the local game service on the store), and the
// desktop's platform facts, and the player's name kept by the store. unregister takes them away
// again.
class LocalPlugins {
  public:
    static void registerAll(std::shared_ptr<LocalGameServiceStore> store,
                            LocalSocialPlugin::Catalogue catalogue);
    static void unregisterAll();
    // What a platform does once the game has started: says whether to sign in again
    // ("autosigned", from the store), then raises "event_app_started".
    static void announceStart(LocalGameServiceStore& store);
};

}  // namespace local
