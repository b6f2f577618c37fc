// The browser's native-initialisation hook: makes the one application and the backend on the
// page, registers the local plugins the desktop uses and runs the game. main returns at once;
// the page keeps running the frames.
#include <memory>
#include <string>

#include "GameApp.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/EngineLifecycle.h"
#include "local/GameCatalogue.h"
#include "local/LocalGameServiceStore.h"
#include "local/LocalPlugins.h"
#include "web/WebBackend.h"

int main() {
    // Both live as long as the page; the backend sends the log to the browser's console.
    static engine::web::WebBackend backend;
    engine::logTagged(engine::LogLevel::Debug, "main", "main");
    static GameApp application;
    static std::shared_ptr<local::LocalGameServiceStore> store;
    backend.run(
        application, engine::EngineSetup{"Sorvel", "/sorvel"},
        [] {
            store = std::make_shared<local::LocalGameServiceStore>(
                engine::FileUtils::getInstance()->getWritablePath() + "/" +
                local::LocalGameServiceStore::kFileName);
            local::LocalPlugins::registerAll(store, local::gameCatalogue());
        },
        [] { local::LocalPlugins::announceStart(*store); });
    return 0;
}
