/*
 * Checks the typed plugin manager that maps an enum kind and value to a plugin name and loads that
 * plugin through the engine's manager. Name lookups and table sizes need no plugins at all, while
 * the loading tests first set up test plugins that the engine can create. Both managers are
 * singletons, so they are ended after each test to keep loaded plugins from leaking into the next.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/plugin/PluginManager.h"
#include "plugin/QuorvanePluginManager.h"
#include "support/plugins/TestPlugins.h"

namespace {

using namespace quorvane::plugin;

class QuorvanePluginManagerTest : public ::testing::Test {
  protected:
    // The typed manager goes first: ending it unloads its plugins from the engine's manager, which
    // therefore still has to be there.
    void TearDown() override {
        QuorvanePluginManager::end();
        engine::plugin::PluginManager::end();
    }

    QuorvanePluginManager* manager() { return QuorvanePluginManager::getInstance(); }
};

// A row of the name table. The lookup is a plain function pointer, so instances of nameOf for
// different enum types fit into one array.
struct NameCase {
    std::optional<std::string> (*lookup)(QuorvanePluginManager*, int);
    int value;
    const char* expected;  // null: not registered
};

// Casting from int allows values that have no enumerator, such as -1. The name is copied into a
// string, so names are later compared by their text and not by their address.
template <class Kind>
std::optional<std::string> nameOf(QuorvanePluginManager* manager, int value) {
    const char* name = manager->getPluginName(static_cast<Kind>(value));
    return name != nullptr ? std::optional<std::string>(name) : std::nullopt;
}

TEST_F(QuorvanePluginManagerTest, NamesEveryRegisteredPluginByKindAndValue) {
    // Values count up from 0 within each kind. For most kinds the first value past the end is
    // listed too, such as 7 for ads, and must give null rather than a neighbour's name.
    const NameCase cases[] = {
        {nameOf<AnalyticsPluginType>, 0, "AnalyticsFlurry"},
        {nameOf<AnalyticsPluginType>, 1, "AnalyticsGoogle"},
        {nameOf<AnalyticsPluginType>, 2, nullptr},
        {nameOf<AdsPluginType>, 0, "AdsColony"},
        {nameOf<AdsPluginType>, 1, "AdsAdmob"},
        {nameOf<AdsPluginType>, 2, "AdsChartboost"},
        {nameOf<AdsPluginType>, 3, "AdsFacebook"},
        {nameOf<AdsPluginType>, 4, "AdsFlurry"},
        {nameOf<AdsPluginType>, 5, "AdsVungle"},
        {nameOf<AdsPluginType>, 6, "AdsUnity"},
        {nameOf<AdsPluginType>, 7, nullptr},
        {nameOf<AdsPluginType>, -1, nullptr},
        {nameOf<BaaSPluginType>, 0, "BaaSBaasbox"},
        {nameOf<BaaSPluginType>, 1, "BaaSParse"},
        {nameOf<DataPluginType>, 0, "DataGooglePlay"},
        {nameOf<DataPluginType>, 1, nullptr},
        {nameOf<SocialPluginType>, 0, "SocialFacebook"},
        {nameOf<SocialPluginType>, 1, "SocialGameCenter"},
        {nameOf<SocialPluginType>, 2, "SocialGooglePlay"},
        {nameOf<SocialPluginType>, 3, nullptr},
        {nameOf<UserPluginType>, 0, "UserFacebook"},
        {nameOf<UserPluginType>, 1, "UserGameCenter"},
        {nameOf<UserPluginType>, 2, "UserGooglePlay"},
        {nameOf<UserPluginType>, 3, "UserGooglePlus"},
        {nameOf<UserPluginType>, 4, nullptr},
        {nameOf<SharePluginType>, 0, "ShareFacebook"},
        {nameOf<SharePluginType>, 1, "ShareGooglePlus"},
        {nameOf<SharePluginType>, 2, nullptr},
    };
    for (const NameCase& c : cases) {
        // Building a string from a null pointer is undefined, so null becomes an empty optional
        // first.
        const auto expected =
            c.expected != nullptr ? std::optional<std::string>(c.expected) : std::nullopt;
        EXPECT_EQ(c.lookup(manager(), c.value), expected) << "value " << c.value;
    }
}

TEST_F(QuorvanePluginManagerTest, RegistriesHoldExactlyTheGameTables) {
    // The result is not used; the call makes sure the manager exists before the static tables are
    // read.
    manager();
    EXPECT_EQ(PluginTypes<AnalyticsPluginType>::registeredPlugins.size(), 2u);
    EXPECT_EQ(PluginTypes<AdsPluginType>::registeredPlugins.size(), 7u);
    // The sizes catch what the name table cannot: a third BaaS entry, for example, would go
    // unnoticed there because value 2 is not looked up.
    EXPECT_EQ(PluginTypes<BaaSPluginType>::registeredPlugins.size(), 2u);
    EXPECT_EQ(PluginTypes<DataPluginType>::registeredPlugins.size(), 1u);
    EXPECT_EQ(PluginTypes<SocialPluginType>::registeredPlugins.size(), 3u);
    EXPECT_EQ(PluginTypes<UserPluginType>::registeredPlugins.size(), 4u);
    EXPECT_EQ(PluginTypes<SharePluginType>::registeredPlugins.size(), 2u);
}

TEST_F(QuorvanePluginManagerTest, LoadsTypedHandlesOnceAndUnloadsThem) {
    sorvel::test::TestPlugins plugins;
    ads::AdmobProtocolAds* admob = manager()->loadAdsPlugin(AdsPluginType::Admob);
    ASSERT_NE(admob, nullptr);
    EXPECT_EQ(admob, sorvel::test::TestPlugins::admob());
    // A second load must return the same object, not create another plugin.
    EXPECT_EQ(manager()->loadAdsPlugin(AdsPluginType::Admob), admob);
    EXPECT_NE(manager()->loadUserPlugin(UserPluginType::GooglePlay), nullptr);
    EXPECT_NE(manager()->loadSocialPlugin(SocialPluginType::GooglePlay), nullptr);

    manager()->unloadAdsPlugin(AdsPluginType::Admob);
    EXPECT_EQ(sorvel::test::TestPlugins::admob(), nullptr);
    QuorvanePluginManager::end();
    // Only the AdMob plugin was unloaded by hand, so this shows that ending the typed manager also
    // unloads what was still loaded.
    EXPECT_FALSE(engine::plugin::PluginManager::getInstance()->isLoaded("UserGooglePlay"));
}

// Null has three causes here: user value 4 has no name in the table, ShareFacebook has a name but
// no plugin behind it, and AdsColony can be created but has the wrong type.
TEST_F(QuorvanePluginManagerTest, UnregisteredOrMissingOrForeignPluginsGiveNull) {
    sorvel::test::TestPlugins plugins;
    engine::plugin::PluginManager::registerFactory(
        "AdsColony", [] { return std::make_unique<sorvel::test::TestAdsPlugin>(); });
    EXPECT_EQ(manager()->loadUserPlugin(static_cast<UserPluginType>(4)), nullptr);
    EXPECT_EQ(manager()->loadSharePlugin(SharePluginType::Facebook), nullptr);
    // Loaded, but not an AdMob plugin: the ads handle is typed, so it is refused.
    EXPECT_EQ(manager()->loadAdsPlugin(AdsPluginType::Colony), nullptr);
    // Unloading a value without a name must be harmless; there is nothing to compare, so the test
    // only has to get past this line.
    manager()->unloadUserPlugin(static_cast<UserPluginType>(4));
    // Factories are registered statically, so this one is removed by hand. The checks above do not
    // stop the test on failure, so the line is still reached.
    engine::plugin::PluginManager::unregisterFactory("AdsColony");
}

}  // namespace
