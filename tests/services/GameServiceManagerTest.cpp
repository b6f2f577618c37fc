/*
 * Checks the game service manager and its controller against test plugins that count the calls
 * they receive: who holds the controller, which event signs the player in, and how the game
 * carries on when a plugin is absent. Tests send events through the director's dispatcher or call
 * the controller directly, then read the plugin's counts or the captured log. The manager is the
 * listener, so it has to exist before an event is dispatched. Sign-in depends on the stored key
 * "autosigned", which is therefore written before the start event.
 */
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "services/GameServiceController.h"
#include "services/GameServiceManager.h"
#include "support/ServicesFixture.h"

namespace {

using sorvel::test::TestPlugins;

class GameServiceManagerTest : public sorvel::test::ServicesFixture {
  protected:
    // The manager is fetched first because it is made on demand: after a reset, nobody would be
    // there to hear the event.
    void appStarted() {
        GameServiceManager::getInstance();
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            "event_app_started");
    }
};

TEST_F(GameServiceManagerTest, OneManagerWithOneController) {
    GameServiceManager* manager = GameServiceManager::getInstance();
    EXPECT_EQ(GameServiceManager::getInstance(), manager);
    GameServiceController* controller = manager->getController();
    ASSERT_NE(controller, nullptr);
    manager->setController(controller);  // the current one again changes nothing
    // References waiting in the autorelease pool would still be counted, so the pool is emptied
    // before the count is read. A count of 1 then means that the manager alone holds the
    // controller.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(manager->getController(), controller);
    EXPECT_EQ(controller->getReferenceCount(), 1u);
}

TEST_F(GameServiceManagerTest, StartEventSignsInOnlyWhenAutosignedIsTrue) {
    const struct {
        const char* name;
        int stored;  // -1: key absent
        int logins;
    } cases[] = {{"absent", -1, 0}, {"false", 0, 0}, {"true", 1, 1}};
    for (const auto& c : cases) {
        sorvel::test::resetServiceSingletons();
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        // With stored at -1 the key stays removed, so the first case tests a missing key and not a
        // stored false.
        store->removeKey("autosigned");
        if (c.stored >= 0) {
            store->setBoolForKey("autosigned", c.stored == 1);
        }
        appStarted();
        EXPECT_EQ(TestPlugins::user()->count("login"), c.logins) << c.name;
    }
}

TEST_F(GameServiceManagerTest, OtherEventsSignNobodyInAndAResetManagerStopsListening) {
    engine::KeyValueStore::getInstance()->setBoolForKey("autosigned", true);
    GameServiceManager::getInstance();
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchCustomEvent("event_app_paused");
    EXPECT_EQ(TestPlugins::user()->count("login"), 0);

    // The plugin is taken before the reset, so the last check reads the same object once the
    // manager is gone.
    sorvel::test::TestUserPlugin* user = TestPlugins::user();
    GameServiceManager::resetInstance();
    engine::AutoreleasePool::current().drain();
    dispatcher->dispatchCustomEvent("event_app_started");
    EXPECT_EQ(user->count("login"), 0);
}

TEST_F(GameServiceManagerTest, WithoutPluginsTheGameRunsOnAndEachOperationLogsOnce) {
    withoutPlugins({"UserGooglePlay", "SocialGooglePlay"});
    engine::KeyValueStore::getInstance()->setBoolForKey("autosigned", true);
    GameServiceController* controller = GameServiceManager::getInstance()->getController();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(log.contains("GameService plugins are missing; running without the game service"));
    // One round could not tell a message logged once from one logged at each call. The second
    // round repeats every operation, and each count must still be 1.
    for (int round = 0; round < 2; ++round) {
        appStarted();
        controller->showAchievements();
        controller->showLeaderboards();
        controller->showLeaderboard("LB01");
        controller->submitScore("LB01", 10);
        controller->submitAchievement("baby_start", 100.0);
        controller->resetAchievement();
        controller->logout();
        EXPECT_FALSE(controller->isLoggedIn());
    }
    for (const char* operation : {"login", "isLoggedIn", "logout", "submitScore",
                                  "submitAchievement", "resetAchievement"}) {
        EXPECT_EQ(log.count(std::string("GameService is not available: ") + operation + " ignored"),
                  1)
            << operation;
    }
    // A missing service is said once, not once per finished game.
    EXPECT_EQ(log.count("GameService is not Logged in. Return!"), 0);
}

TEST_F(GameServiceManagerTest, OneMissingPluginIsAsGoodAsBoth) {
    withoutPlugins({"SocialGooglePlay"});
    GameServiceController* controller = GameServiceManager::getInstance()->getController();
    ASSERT_NE(controller, nullptr);
    // Showing achievements while signed out leads to a sign-in attempt, which is why the message
    // names login. The user plugin is present here, yet its login count stays 0.
    controller->showAchievements();
    EXPECT_EQ(TestPlugins::user()->count("login"), 0);
    EXPECT_TRUE(log.contains("GameService is not available: login ignored"));
}

}  // namespace
