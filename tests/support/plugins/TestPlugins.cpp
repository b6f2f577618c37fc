/*
 * Registers a factory for each plugin name that is not listed as missing, and installs one shared
 * TestPlatform. The plugins themselves are made later through the factories, so admob, user and
 * social ask the PluginManager at each call and keep no pointers.
 */
#include "support/plugins/TestPlugins.h"

#include <algorithm>

#include "engine/plugin/PluginManager.h"
#include "engine/plugin/ProtocolPlatform.h"

namespace sorvel::test {
namespace {

using engine::plugin::PluginManager;

template <class Plugin>
Plugin* loaded(const std::string& name) {
    // Null both when nothing is loaded under the name and when the loaded plugin has another type.
    return dynamic_cast<Plugin*>(PluginManager::getInstance()->getLoadedPlugin(name));
}

template <class Plugin>
engine::plugin::PluginFactory factoryOf() {
    return [] { return std::make_unique<Plugin>(); };
}

}  // namespace

TestPlugins::TestPlugins() : TestPlugins(std::vector<std::string>{}) {}

TestPlugins::TestPlugins(const std::vector<std::string>& missing)
    : platform_(std::make_shared<TestPlatform>()) {
    const std::vector<std::pair<std::string, engine::plugin::PluginFactory>> all = {
        {"AdsAdmob", factoryOf<TestAdmobPlugin>()},
        {"UserGooglePlay", factoryOf<TestUserPlugin>()},
        {"SocialGooglePlay", factoryOf<TestSocialPlugin>()},
        {"UserGameCenter", factoryOf<TestUserPlugin>()},
        {"SocialGameCenter", factoryOf<TestSocialPlugin>()},
    };
    for (const auto& [name, factory] : all) {
        // A name in missing that is not in the table has no effect here.
        if (std::find(missing.begin(), missing.end(), name) == missing.end()) {
            PluginManager::registerFactory(name, factory);
            // Remembered so that the destructor unregisters exactly what was registered.
            registered_.push_back(name);
        }
    }
    if (std::find(missing.begin(), missing.end(), "Platform") == missing.end()) {
        // platform_ exists even when it is left out here, so platform() can still be called.
        engine::plugin::ProtocolPlatform::setImplementation(platform_);
    }
}

TestPlugins::~TestPlugins() {
    for (const std::string& name : registered_) {
        PluginManager::unregisterFactory(name);
    }
    engine::plugin::ProtocolPlatform::setImplementation(nullptr);
}

TestAdmobPlugin* TestPlugins::admob() {
    return loaded<TestAdmobPlugin>("AdsAdmob");
}

TestUserPlugin* TestPlugins::user(const std::string& name) {
    return loaded<TestUserPlugin>(name);
}

TestSocialPlugin* TestPlugins::social(const std::string& name) {
    return loaded<TestSocialPlugin>(name);
}

}  // namespace sorvel::test
