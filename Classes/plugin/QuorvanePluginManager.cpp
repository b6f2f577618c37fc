/*
 * Maps typed plugin kinds to string names and forwards load and unload requests under those names
 * to the engine's PluginManager. The first getInstance() builds the one shared object, whose
 * constructor obtains the engine manager and fills the name registries, so both are in place
 * before a caller can load anything. Ads, social and user plugins are requested as their own
 * protocol types, the other kinds as the general PluginProtocol. Calling end() tears down this
 * object and the engine manager together.
 */
#include "plugin/QuorvanePluginManager.h"

#include "engine/plugin/PluginManager.h"
#include "engine/plugin/ProtocolSocial.h"
#include "engine/plugin/ProtocolUser.h"
#include "plugin/ads/AdmobProtocolAds.h"

namespace quorvane::plugin {
namespace {

QuorvanePluginManager* gInstance = nullptr;

// Each enum type has its own static map, so equal enumerator names don't collide: Facebook is 3 in
// AdsPluginType and gives "AdsFacebook", but 0 in SocialPluginType and gives "SocialFacebook".
// Assignment replaces a map's whole content, so filling again after end() leaves no duplicates. A
// new enumerator needs its entry here too.
void fillRegistries() {
    PluginTypes<AnalyticsPluginType>::registeredPlugins = {
        {AnalyticsPluginType::Flurry, "AnalyticsFlurry"},
        {AnalyticsPluginType::Google, "AnalyticsGoogle"},
    };
    PluginTypes<AdsPluginType>::registeredPlugins = {
        {AdsPluginType::Admob, "AdsAdmob"},           {AdsPluginType::Colony, "AdsColony"},
        {AdsPluginType::Chartboost, "AdsChartboost"}, {AdsPluginType::Facebook, "AdsFacebook"},
        {AdsPluginType::Flurry, "AdsFlurry"},         {AdsPluginType::Vungle, "AdsVungle"},
        {AdsPluginType::Unity, "AdsUnity"},
    };
    PluginTypes<BaaSPluginType>::registeredPlugins = {
        {BaaSPluginType::Parse, "BaaSParse"},
        {BaaSPluginType::Baasbox, "BaaSBaasbox"},
    };
    PluginTypes<DataPluginType>::registeredPlugins = {
        {DataPluginType::GooglePlay, "DataGooglePlay"},
    };
    PluginTypes<SocialPluginType>::registeredPlugins = {
        {SocialPluginType::Facebook, "SocialFacebook"},
        {SocialPluginType::GameCenter, "SocialGameCenter"},
        {SocialPluginType::GooglePlay, "SocialGooglePlay"},
    };
    PluginTypes<UserPluginType>::registeredPlugins = {
        {UserPluginType::Facebook, "UserFacebook"},
        {UserPluginType::GameCenter, "UserGameCenter"},
        {UserPluginType::GooglePlay, "UserGooglePlay"},
        {UserPluginType::GooglePlus, "UserGooglePlus"},
    };
    PluginTypes<SharePluginType>::registeredPlugins = {
        {SharePluginType::Facebook, "ShareFacebook"},
        {SharePluginType::GooglePlus, "ShareGooglePlus"},
    };
}

}  // namespace

QuorvanePluginManager* QuorvanePluginManager::getInstance() {
    if (gInstance == nullptr) {
        gInstance = new QuorvanePluginManager();
    }
    return gInstance;
}

// Deleting null does nothing, so this may run before any getInstance() or twice in a row.
// Resetting the pointer lets a later getInstance() build a fresh manager; pointers to the old one
// must not be kept.
void QuorvanePluginManager::end() {
    delete gInstance;
    gInstance = nullptr;
}

QuorvanePluginManager::QuorvanePluginManager()
    : pluginManager(engine::plugin::PluginManager::getInstance()) {
    fillRegistries();
}

// The engine manager is shared, so ending it here also affects code that reached it directly.
QuorvanePluginManager::~QuorvanePluginManager() {
    engine::plugin::PluginManager::end();
    pluginManager = nullptr;
}

engine::plugin::PluginProtocol* QuorvanePluginManager::loadAnalyticsPlugin(
    AnalyticsPluginType type) {
    return pluginManager->loadPlugin(getPluginName(type));
}

// Every ads kind, not just Admob, is requested as AdmobProtocolAds, so callers use one interface
// whichever network they pick.
ads::AdmobProtocolAds* QuorvanePluginManager::loadAdsPlugin(AdsPluginType type) {
    return pluginManager->loadPluginAs<ads::AdmobProtocolAds>(getPluginName(type));
}

engine::plugin::PluginProtocol* QuorvanePluginManager::loadDataPlugin(DataPluginType type) {
    return pluginManager->loadPlugin(getPluginName(type));
}

engine::plugin::ProtocolSocial* QuorvanePluginManager::loadSocialPlugin(SocialPluginType type) {
    return pluginManager->loadPluginAs<engine::plugin::ProtocolSocial>(getPluginName(type));
}

engine::plugin::ProtocolUser* QuorvanePluginManager::loadUserPlugin(UserPluginType type) {
    return pluginManager->loadPluginAs<engine::plugin::ProtocolUser>(getPluginName(type));
}

engine::plugin::PluginProtocol* QuorvanePluginManager::loadBaaSPlugin(BaaSPluginType type) {
    return pluginManager->loadPlugin(getPluginName(type));
}

engine::plugin::PluginProtocol* QuorvanePluginManager::loadSharePlugin(SharePluginType type) {
    return pluginManager->loadPlugin(getPluginName(type));
}

// Unloading goes by name, not by plugin pointer, so the caller passes the same type it loaded
// with.
void QuorvanePluginManager::unloadAnalyticsPlugin(AnalyticsPluginType type) {
    pluginManager->unloadPlugin(getPluginName(type));
}

void QuorvanePluginManager::unloadAdsPlugin(AdsPluginType type) {
    pluginManager->unloadPlugin(getPluginName(type));
}

void QuorvanePluginManager::unloadDataPlugin(DataPluginType type) {
    pluginManager->unloadPlugin(getPluginName(type));
}

void QuorvanePluginManager::unloadSocialPlugin(SocialPluginType type) {
    pluginManager->unloadPlugin(getPluginName(type));
}

void QuorvanePluginManager::unloadUserPlugin(UserPluginType type) {
    pluginManager->unloadPlugin(getPluginName(type));
}

void QuorvanePluginManager::unloadBaaSPlugin(BaaSPluginType type) {
    pluginManager->unloadPlugin(getPluginName(type));
}

void QuorvanePluginManager::unloadSharePlugin(SharePluginType type) {
    pluginManager->unloadPlugin(getPluginName(type));
}

}  // namespace quorvane::plugin
