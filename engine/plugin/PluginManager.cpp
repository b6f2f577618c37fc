/*
 * Creates plugins by name from registered factories and owns them until they are unloaded or the
 * manager ends. The factories sit in a static map apart from the manager, so they can be
 * registered before getInstance() first creates it and they outlast end(). loadPlugin() hands out
 * plain pointers that dangle once unloadPlugin() or end() has destroyed the plugin.
 */
#include "engine/plugin/PluginManager.h"

#include "engine/base/Log.h"

namespace engine::plugin {
namespace {

PluginManager* gInstance = nullptr;

// Built on first use, so a factory can register during static initialisation whatever order the
// source files start in.
std::map<std::string, PluginFactory>& factories() {
    static std::map<std::string, PluginFactory> instance;
    return instance;
}

}  // namespace

PluginManager* PluginManager::getInstance() {
    if (gInstance == nullptr) {
        gInstance = new PluginManager();
    }
    return gInstance;
}

void PluginManager::end() {
    delete gInstance;
    // Cleared only after the delete, so a plugin that calls getInstance() while being destroyed
    // reaches this manager instead of creating a second one.
    gInstance = nullptr;
}

PluginManager::~PluginManager() {
    // One at a time, so a plugin that looks for another while going away finds a consistent map.
    while (!plugins_.empty()) {
        auto node = plugins_.extract(plugins_.begin());
        node.mapped().reset();
    }
}

void PluginManager::registerFactory(const std::string& name, PluginFactory factory) {
    factories()[name] = std::move(factory);
}

void PluginManager::unregisterFactory(const std::string& name) {
    factories().erase(name);
}

void PluginManager::clearFactories() {
    factories().clear();
}

bool PluginManager::hasFactory(const std::string& name) {
    return factories().contains(name);
}

// Compares addresses and never follows the pointer, so a handle to a destroyed plugin may be
// passed in.
bool PluginManager::isPluginAlive(const PluginProtocol* plugin) {
    if (gInstance == nullptr || plugin == nullptr) {
        return false;
    }
    for (const auto& [name, loaded] : gInstance->plugins_) {
        if (loaded.get() == plugin) {
            return true;
        }
    }
    return false;
}

PluginProtocol* PluginManager::loadPlugin(const char* name) {
    if (name == nullptr || *name == '\0') {
        log("PluginManager: no plugin name given, nothing loaded");
        return nullptr;
    }
    if (PluginProtocol* loaded = getLoadedPlugin(name)) {
        return loaded;
    }
    const auto factory = factories().find(name);
    // An empty factory counts as not registered here, although hasFactory() still reports its
    // name.
    if (factory == factories().end() || !factory->second) {
        log("PluginManager: plugin %s is not registered", name);
        return nullptr;
    }
    std::unique_ptr<PluginProtocol> plugin = factory->second();
    if (!plugin) {
        log("PluginManager: plugin %s could not be created", name);
        return nullptr;
    }
    plugin->setPluginName(name);
    PluginProtocol* handle = plugin.get();
    // Stored only once creation has succeeded, so a failed load leaves no entry and can be tried
    // again.
    plugins_[name] = std::move(plugin);
    return handle;
}

void PluginManager::unloadPlugin(const char* name) {
    if (name == nullptr) {
        return;
    }
    // Taken out of the map before it is destroyed, for the same reason as in the destructor.
    auto node = plugins_.extract(name);
    if (!node.empty()) {
        node.mapped().reset();
    }
}

PluginProtocol* PluginManager::getLoadedPlugin(const std::string& name) const {
    const auto found = plugins_.find(name);
    return found != plugins_.end() ? found->second.get() : nullptr;
}

void PluginManager::reportWrongKind(const char* name) {
    log("PluginManager: plugin %s is not of the kind asked for", name);
}

}  // namespace engine::plugin
