#pragma once

#include "plugin/PluginTypes.h"

namespace engine::plugin {
class PluginManager;
class PluginProtocol;
class ProtocolSocial;
class ProtocolUser;
}  // namespace engine::plugin

namespace quorvane::plugin {

namespace ads {
class AdmobProtocolAds;
}

// Loads the game's plugins by kind and number through the engine's plugin manager.
class QuorvanePluginManager {
  public:
    static QuorvanePluginManager* getInstance();
    // Destroys the manager and with it the engine's plugin manager, unloading every plugin.
    // The game never calls it; tests do, to start again from nothing loaded.
    static void end();

    virtual ~QuorvanePluginManager();
    QuorvanePluginManager(const QuorvanePluginManager&) = delete;
    QuorvanePluginManager& operator=(const QuorvanePluginManager&) = delete;

    // The registered name for the value, or null when the value is not registered.
    template <class Kind>
    const char* getPluginName(Kind value) const {
        const auto& registry = PluginTypes<Kind>::registeredPlugins;
        const auto found = registry.find(value);
        return found != registry.end() ? found->second.c_str() : nullptr;
    }

    // Each load returns the plugin handle, or null when the value is unregistered, the platform
    // has no such plugin, or the plugin is not of the expected protocol.
    engine::plugin::PluginProtocol* loadAnalyticsPlugin(AnalyticsPluginType type);
    ads::AdmobProtocolAds* loadAdsPlugin(AdsPluginType type);
    engine::plugin::PluginProtocol* loadDataPlugin(DataPluginType type);
    engine::plugin::ProtocolSocial* loadSocialPlugin(SocialPluginType type);
    engine::plugin::ProtocolUser* loadUserPlugin(UserPluginType type);
    engine::plugin::PluginProtocol* loadBaaSPlugin(BaaSPluginType type);
    engine::plugin::PluginProtocol* loadSharePlugin(SharePluginType type);

    void unloadAnalyticsPlugin(AnalyticsPluginType type);
    void unloadAdsPlugin(AdsPluginType type);
    void unloadDataPlugin(DataPluginType type);
    void unloadSocialPlugin(SocialPluginType type);
    void unloadUserPlugin(UserPluginType type);
    void unloadBaaSPlugin(BaaSPluginType type);
    void unloadSharePlugin(SharePluginType type);

  private:
    QuorvanePluginManager();

    engine::plugin::PluginManager* pluginManager = nullptr;
};

}  // namespace quorvane::plugin
