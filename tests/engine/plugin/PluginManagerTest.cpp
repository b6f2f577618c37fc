/*
 * Checks how long plugins live: a registered name gives one plugin, loading it again returns the
 * same object, and unloading it or ending the manager destroys it. Factories and the manager are
 * static state shared by the tests, so the fixture registers AdsCounted before each test and
 * clears up afterwards. The tests hold plain pointers to plugins the manager owns, and see
 * destruction through a count of live instances.
 */
#include <gtest/gtest.h>

#include "engine/plugin/PluginManager.h"
#include "engine/plugin/ProtocolUser.h"
#include "support/LogCapture.h"
#include "support/plugins/TestAdsPlugin.h"

namespace {

using engine::plugin::PluginManager;
using sorvel::test::LogCapture;
using sorvel::test::TestAdsPlugin;

// Counts live instances so tests can see when the manager destroys a plugin.
class CountedPlugin : public TestAdsPlugin {
  public:
    CountedPlugin() { ++alive; }
    ~CountedPlugin() override { --alive; }
    static inline int alive = 0;
};

class PluginManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PluginManager::registerFactory("AdsCounted",
                                       [] { return std::make_unique<CountedPlugin>(); });
    }
    // The manager ends first, which destroys its plugins; only then can the count show that none
    // has leaked. A test may therefore leave plugins loaded.
    void TearDown() override {
        PluginManager::end();
        PluginManager::clearFactories();
        EXPECT_EQ(CountedPlugin::alive, 0);
    }
};

TEST_F(PluginManagerTest, LoadsByNameOnceAndNamesThePlugin) {
    PluginManager* manager = PluginManager::getInstance();
    engine::plugin::PluginProtocol* first = manager->loadPlugin("AdsCounted");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPluginName(), "AdsCounted");
    EXPECT_EQ(manager->loadPlugin(std::string("AdsCounted")), first);
    EXPECT_EQ(CountedPlugin::alive, 1);
    EXPECT_TRUE(PluginManager::isPluginAlive(first));
}

TEST_F(PluginManagerTest, UnknownNullOrEmptyNamesLoadNothingAndSaySo) {
    LogCapture log;
    PluginManager* manager = PluginManager::getInstance();
    EXPECT_EQ(manager->loadPlugin("AdsNowhere"), nullptr);
    EXPECT_EQ(manager->loadPlugin(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(manager->loadPlugin(""), nullptr);
    EXPECT_TRUE(log.contains("PluginManager: plugin AdsNowhere is not registered"));
    // One message for the null name and one for the empty name; this message is not limited to
    // once.
    EXPECT_EQ(log.count("PluginManager: no plugin name given, nothing loaded"), 2);
    EXPECT_FALSE(manager->isLoaded("AdsNowhere"));
}

TEST_F(PluginManagerTest, FactoryMakingNothingLoadsNothing) {
    LogCapture log;
    // A factory may return null; the name is then registered but nothing is loaded, and the
    // message differs from the one for an unknown name.
    PluginManager::registerFactory("AdsBroken", [] { return nullptr; });
    EXPECT_EQ(PluginManager::getInstance()->loadPlugin("AdsBroken"), nullptr);
    EXPECT_TRUE(log.contains("PluginManager: plugin AdsBroken could not be created"));
}

TEST_F(PluginManagerTest, UnloadDestroysAndTheNextLoadMakesANewPlugin) {
    PluginManager* manager = PluginManager::getInstance();
    engine::plugin::PluginProtocol* first = manager->loadPlugin("AdsCounted");
    manager->unloadPlugin("AdsCounted");
    EXPECT_EQ(CountedPlugin::alive, 0);
    // first now points to a destroyed object. It may still be passed to this query, but must not
    // be dereferenced.
    EXPECT_FALSE(PluginManager::isPluginAlive(first));
    // Unloading a plugin that is no longer loaded, or a null name, does nothing.
    manager->unloadPlugin("AdsCounted");
    manager->unloadPlugin(static_cast<const char*>(nullptr));
    EXPECT_NE(manager->loadPlugin("AdsCounted"), nullptr);
    // The count proves that a new plugin was made. Comparing pointers would not, as the new object
    // may get the old address.
    EXPECT_EQ(CountedPlugin::alive, 1);
}

TEST_F(PluginManagerTest, EndUnloadsEverythingButKeepsTheFactories) {
    PluginManager::getInstance()->loadPlugin("AdsCounted");
    PluginManager::end();
    EXPECT_EQ(CountedPlugin::alive, 0);
    EXPECT_TRUE(PluginManager::hasFactory("AdsCounted"));
    EXPECT_NE(PluginManager::getInstance()->loadPlugin("AdsCounted"), nullptr);
    // The second call finds no manager left and must do nothing; TearDown then makes a third.
    PluginManager::end();
    PluginManager::end();
}

TEST_F(PluginManagerTest, TypedLoadRefusesAPluginOfAnotherKind) {
    LogCapture log;
    PluginManager* manager = PluginManager::getInstance();
    // The name is registered, but its plugin is an ads plugin, so the typed load gives null. The
    // next typed load shows that the name stays usable after the mismatch.
    EXPECT_EQ(manager->loadPluginAs<engine::plugin::ProtocolUser>("AdsCounted"), nullptr);
    EXPECT_TRUE(log.contains("PluginManager: plugin AdsCounted is not of the kind asked for"));
    EXPECT_NE(manager->loadPluginAs<engine::plugin::ProtocolAds>("AdsCounted"), nullptr);
    EXPECT_EQ(manager->loadPluginAs<engine::plugin::ProtocolAds>("AdsNowhere"), nullptr);
}

}  // namespace
