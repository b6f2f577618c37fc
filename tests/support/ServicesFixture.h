#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/plugin/PluginManager.h"
#include "headless/HeadlessBackend.h"
#include "headless/TemporaryFolder.h"
#include "plugin/QuorvanePluginManager.h"
#include "services/AdsManager.h"
#include "services/GameServiceManager.h"
#include "services/PlatformAgent.h"
#include "support/LogCapture.h"
#include "support/plugins/TestPlugins.h"

namespace sorvel::test {

// The service singletons live for the whole process in the game; tests start each case from
// none of them. Managers go first so their controllers are gone before the plugins they use,
// and the pool is drained so nothing autoreleased outlives the reset. Header-only: only suites
// that link the services include it.
inline void resetServiceSingletons() {
    engine::AutoreleasePool::current().drain();
    GameServiceManager::resetInstance();
    AdsManager::resetInstance();
    PlatformAgent::resetInstance();
    engine::AutoreleasePool::current().drain();
    quorvane::plugin::QuorvanePluginManager::end();
    engine::plugin::PluginManager::end();
    engine::resetLogOnce();
}

// A fresh installation (empty writable folder and store) on the headless backend (640 x 960
// pixels, 320 points wide), the test plugins registered, no service singleton yet, and the log
// captured.
class ServicesFixture : public ::testing::Test {
  protected:
    ServicesFixture() { resetServiceSingletons(); }
    ~ServicesFixture() override { resetServiceSingletons(); }

    // Starts again with the named plugins missing ("Platform" for the platform side).
    void withoutPlugins(const std::vector<std::string>& missing) {
        resetServiceSingletons();
        plugins.reset();
        plugins = std::make_unique<TestPlugins>(missing);
    }

    // Starts again on a window of another size (pixels), by default still 320 points wide.
    void useFrameSize(const engine::Size& frameSize,
                      engine::ResolutionPolicy policy = engine::ResolutionPolicy::FixedWidth) {
        resetServiceSingletons();
        backend.reset();
        backend = std::make_unique<engine::headless::HeadlessBackend>(
            frameSize, engine::Size(320, 480), policy);
    }

    TestPlatform& platform() { return plugins->platform(); }

    std::unique_ptr<engine::headless::HeadlessBackend> backend =
        std::make_unique<engine::headless::HeadlessBackend>();
    engine::headless::TemporaryFolder folder;
    std::unique_ptr<TestPlugins> plugins = std::make_unique<TestPlugins>();
    LogCapture log;
};

}  // namespace sorvel::test
