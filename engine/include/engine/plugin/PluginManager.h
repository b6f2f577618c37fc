#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/plugin/PluginProtocol.h"

namespace engine::plugin {

// Makes a new plugin object; the plugin manager owns what it returns.
using PluginFactory = std::function<std::unique_ptr<PluginProtocol>()>;

// Loads platform plugins by name. The platform side registers one factory per plugin name;
// the factories outlive the manager, so a manager made again after end() loads the same
// plugins. A loaded plugin stays alive until it is unloaded or the manager ends.
class PluginManager {
  public:
    static PluginManager* getInstance();
    // Unloads every plugin and destroys the manager; the next getInstance makes a new one.
    static void end();

    // Platform side. Registering a name again replaces its factory for later loads.
    static void registerFactory(const std::string& name, PluginFactory factory);
    static void unregisterFactory(const std::string& name);
    static void clearFactories();
    static bool hasFactory(const std::string& name);

    // True while some manager holds this plugin loaded; lets an owner of a callback find out
    // whether the plugin is still there to clear it on.
    static bool isPluginAlive(const PluginProtocol* plugin);

    // The plugin loaded under the name, loading it first if needed. Null for a null or unknown
    // name, or when the factory makes nothing; each such case writes a log line.
    PluginProtocol* loadPlugin(const char* name);
    PluginProtocol* loadPlugin(const std::string& name) { return loadPlugin(name.c_str()); }

    // The loaded plugin as the protocol the caller expects; null (and a log line) when it is
    // of another kind.
    template <class Protocol>
    Protocol* loadPluginAs(const char* name) {
        PluginProtocol* plugin = loadPlugin(name);
        auto* typed = dynamic_cast<Protocol*>(plugin);
        if (plugin != nullptr && typed == nullptr) {
            reportWrongKind(name);
        }
        return typed;
    }

    // Destroys the plugin loaded under the name; a null or unloaded name does nothing.
    void unloadPlugin(const char* name);
    void unloadPlugin(const std::string& name) { unloadPlugin(name.c_str()); }

    bool isLoaded(const std::string& name) const { return plugins_.contains(name); }
    PluginProtocol* getLoadedPlugin(const std::string& name) const;

    PluginManager(const PluginManager&) = delete;
    PluginManager& operator=(const PluginManager&) = delete;

  private:
    PluginManager() = default;
    ~PluginManager();

    static void reportWrongKind(const char* name);

    std::map<std::string, std::unique_ptr<PluginProtocol>> plugins_;
};

}  // namespace engine::plugin
