/*
 * Runs the game's ads, platform and game-service singletons on the plugins that LocalPlugins
 * registers, and judges them by return values and captured log lines. The fixture ties singletons,
 * plugins and store together: it resets the singletons before registering, and resets them again
 * before unregistering. The store is shared by the plugins and the tests, so the last test can
 * change the remembered sign-in and replay a start-up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/io/KeyValueStore.h"
#include "headless/HeadlessBackend.h"
#include "local/LocalGameServiceStore.h"
#include "local/LocalPlugins.h"
#include "services/AdsManager.h"
#include "services/GameServiceController.h"
#include "services/GameServiceManager.h"
#include "services/PlatformAgent.h"
#include "support/LogCapture.h"
#include "support/ServicesFixture.h"

namespace sorvel::test {
namespace {

// The game's own services on the desktop's plugins.
class LocalPluginsTest : public testing::Test {
  protected:
    // The members below are built before this body runs, so the log is already capturing and the
    // store exists when the plugins receive it.
    LocalPluginsTest() {
        resetServiceSingletons();
        local::LocalPlugins::registerAll(store, {});
    }
    // This body runs before the members are destroyed, so the plugins are unregistered while the
    // store, the backend and the log are still there.
    ~LocalPluginsTest() override {
        resetServiceSingletons();
        local::LocalPlugins::unregisterAll();
    }

    // Declaration order matters here: the store's path comes from the backend's folder, so the
    // backend must be built before it and destroyed after it.
    LogCapture log;
    engine::headless::HeadlessBackend backend;
    std::shared_ptr<local::LocalGameServiceStore> store =
        std::make_shared<local::LocalGameServiceStore>(
            backend.getFolder().file(local::LocalGameServiceStore::kFileName));
};

TEST_F(LocalPluginsTest, AdsAreADeviceWithoutInventory) {
    AdsManager* ads = AdsManager::getInstance();
    ASSERT_NE(ads->getControllerByType(AdsType::Admob), nullptr);
    EXPECT_EQ(ads->getBannerSize(), engine::Size(0, 0));
    EXPECT_FALSE(ads->hasBannerAd());
    ads->showBannerAd();
    ads->showInterstitialAd();
    EXPECT_FALSE(ads->hasBannerAd());
    // Two show requests, one banner and one interstitial, must leave two such lines in total.
    EXPECT_EQ(log.countPrefix("Admob callback code : 3"), 2);
}

TEST_F(LocalPluginsTest, PlatformIsAConnectedDesktopOfTheBuildsKind) {
    PlatformAgent* agent = PlatformAgent::getInstance();
    EXPECT_FALSE(agent->isTablet());
    EXPECT_TRUE(agent->isConnected());
#ifdef NDEBUG
    // The expected answer follows the NDEBUG setting this test was itself compiled with.
    EXPECT_TRUE(agent->isRelease());
#else
    EXPECT_FALSE(agent->isRelease());
#endif
    EXPECT_FALSE(agent->getVersionName().empty());
}

TEST_F(LocalPluginsTest, GameServiceSignsInAndTakesSubmissions) {
    GameServiceController* service = GameServiceManager::getInstance()->getController();
    ASSERT_NE(service, nullptr);
    // A fresh installation has its local player signed in: the first game counts.
    EXPECT_TRUE(service->isLoggedIn());
    service->logout();
    // The same submission is made twice, signed out here and signed in below, so the sign-in state
    // alone decides between the refusal and the success line.
    service->submitScore("BOARD", 10);
    EXPECT_TRUE(log.contains("GameService is not Logged in. Return!"));
    service->login();
    EXPECT_TRUE(log.contains("Login GameService: SUCCESS"));
    EXPECT_TRUE(service->isLoggedIn());
    service->submitScore("BOARD", 10);
    EXPECT_TRUE(log.contains("Submit Score Success: 10 - leaderboard: BOARD"));
    service->submitAchievement("baby_start", 100.0);
    EXPECT_TRUE(log.contains("Unlock Achievement: baby_start"));
    service->logout();
    EXPECT_TRUE(log.contains("Logout GameService: SUCCESS"));
    EXPECT_FALSE(service->isLoggedIn());
}

// At start-up nothing of the game has asked for its game service yet; the start still reaches
// it and signs in again exactly when the store remembers a sign-in.
TEST_F(LocalPluginsTest, StartSignsInAgainWhenTheStoreRemembersASignIn) {
    for (const bool remembered : {false, true}) {
        SCOPED_TRACE(remembered);
        // Done anew in both rounds, so the start does not meet a service left over from the round
        // before.
        resetServiceSingletons();
        log.clear();
        store->setSignedIn(remembered);
        local::LocalPlugins::announceStart(*store);
        // The fallback is the opposite of the expected value, so a start that wrote no key fails
        // in both rounds: with remembered true, a missing key would read as false.
        EXPECT_EQ(engine::KeyValueStore::getInstance()->getBoolForKey("autosigned", !remembered),
                  remembered);
        EXPECT_EQ(log.contains("Login GameService: SUCCESS"), remembered);
    }
}

}  // namespace
}  // namespace sorvel::test
