/*
 * Drives the game service controller against recording test plugins and compares the plugin calls
 * and log lines that come out. Fetching the controller builds the manager on first use, and the
 * plugin accessors fetch it first, so the plugins are looked up only once the services exist. A
 * typical test makes a request, then plays the platform's part by replying through the user or
 * social plugin, and reads the outcome from the log the fixture shares. The signed-in state sits
 * in the user plugin, where tests set it directly or change it through login and logout replies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "services/GameCenterAgent.h"
#include "services/GameServiceController.h"
#include "services/GameServiceManager.h"
#include "services/GooglePlayAgent.h"
#include "sorvel/GameConfig.h"
#include "support/ServicesFixture.h"

namespace {

using engine::plugin::PluginParam;
using engine::plugin::PluginParams;
using engine::plugin::StringMap;
using sorvel::test::TestPlugins;
using sorvel::test::TestSocialPlugin;
using sorvel::test::TestUserPlugin;

class GameServiceControllerTest : public sorvel::test::ServicesFixture {
  public:
    GameServiceController* controller() {
        return GameServiceManager::getInstance()->getController();
    }
    // The pointer is dereferenced without a check, so this accessor fits only tests in which the
    // user plugin can be loaded.
    TestUserPlugin& user() {
        controller();
        return *TestPlugins::user();
    }
    TestSocialPlugin& social() {
        controller();
        return *TestPlugins::social();
    }
    // Sets the plugin's state directly, with no login request and no reply, so a test can start
    // signed in without extra calls to account for.
    void signIn() { user().loggedIn = true; }
};

TEST_F(GameServiceControllerTest, GooglePlayGetsItsDeveloperInformation) {
    ASSERT_NE(dynamic_cast<GooglePlayAgent*>(controller()), nullptr);
    // The whole map is compared, so an extra key fails the test just as a wrong client ID does.
    EXPECT_EQ(user().developerInfo,
              (StringMap{{"GoogleClientID", sorvel::config::kGoogleClientId}}));
    EXPECT_EQ(social().developerInfo, (StringMap{{"xxx", "xxx"}}));
}

TEST_F(GameServiceControllerTest, GameCenterLoadsItsOwnPluginsWithEmptyInformation) {
    // The agent is created directly rather than through the manager, whose controller here is the
    // Google Play agent.
    GameCenterAgent* agent = GameCenterAgent::create();
    ASSERT_NE(agent, nullptr);
    ASSERT_NE(TestPlugins::user("UserGameCenter"), nullptr);
    EXPECT_TRUE(TestPlugins::user("UserGameCenter")->developerInfo.empty());
    // An empty map is also what a plugin holds when nobody configured it, so the call count is
    // what shows that the empty information was really sent.
    EXPECT_EQ(TestPlugins::social("SocialGameCenter")->count("configDeveloperInfo"), 1);
    EXPECT_TRUE(TestPlugins::social("SocialGameCenter")->developerInfo.empty());
}

TEST_F(GameServiceControllerTest, ReplyLogLines) {
    // One request, the reply that answers it and the log line expected afterwards. The reply gets
    // the fixture, so it can reach either plugin; the name only labels a failure.
    struct Case {
        const char* name;
        std::function<void(GameServiceController*)> request;
        std::function<void(GameServiceControllerTest&)> reply;
        const char* line;
    };
    // The success codes differ between the two operations: login succeeds with 0, logout with 2.
    // So code 2 is a failed login and code 0 a failed logout, and both have a row here to catch a
    // mix-up. The achievements row replies false and still expects the dismissed line, since
    // closing that dialog is logged whatever the result.
    const Case cases[] = {
        {"login ok", [](auto* c) { c->login(); }, [](auto& t) { t.user().replyLogin(0); },
         "Login GameService: SUCCESS"},
        {"login failed", [](auto* c) { c->login(); }, [](auto& t) { t.user().replyLogin(1); },
         "Login GameService: FAILED"},
        {"login code 2", [](auto* c) { c->login(); }, [](auto& t) { t.user().replyLogin(2); },
         "Login GameService: FAILED"},
        {"logout ok", [](auto* c) { c->logout(); }, [](auto& t) { t.user().replyLogout(2); },
         "Logout GameService: SUCCESS"},
        {"logout code 0", [](auto* c) { c->logout(); }, [](auto& t) { t.user().replyLogout(0); },
         "Logout GameService: FAILED"},
        {"logout failed", [](auto* c) { c->logout(); }, [](auto& t) { t.user().replyLogout(3); },
         "Logout GameService: FAILED"},
        {"leaderboards", [](auto* c) { c->showLeaderboards(); },
         [](auto& t) { t.social().reply(true); }, "Leaderboard Dialog Dismissed"},
        {"leaderboard", [](auto* c) { c->showLeaderboard("LB01"); },
         [](auto& t) { t.social().reply(true); }, "Leaderboard Dismissed: LB01"},
        {"achievements", [](auto* c) { c->showAchievements(); },
         [](auto& t) { t.social().reply(false); }, "Achievements Dialog Dismissed."},
        {"score ok", [](auto* c) { c->submitScore("LB01", 120); },
         [](auto& t) { t.social().reply(true); }, "Submit Score Success: 120 - leaderboard: LB01"},
        {"score failed", [](auto* c) { c->submitScore("LB01", 120); },
         [](auto& t) { t.social().reply(false, "offline"); }, "Submit score failed."},
        {"unlock ok", [](auto* c) { c->submitAchievement("zebra", 100.0); },
         [](auto& t) { t.social().reply(true); }, "Unlock Achievement: zebra"},
        {"unlock failed", [](auto* c) { c->submitAchievement("zebra", 100.0); },
         [](auto& t) { t.social().reply(false, "denied"); },
         "Unlock Achievement zebra Failed: denied"},
        {"reset ok", [](auto* c) { c->resetAchievement(); },
         [](auto& t) { t.social().reply(true); }, "reset achievement success"},
        {"reset failed", [](auto* c) { c->resetAchievement(); },
         [](auto& t) { t.social().reply(false); }, "reset achievement fail"},
    };
    for (const Case& c : cases) {
        signIn();  // a logout reply of the case before signs out
        // Several rows expect the same text, such as the two failed logins, so a line left over
        // from the previous row could make this one pass wrongly.
        log.clear();
        c.request(controller());
        c.reply(*this);
        EXPECT_TRUE(log.contains(c.line)) << c.name;
    }
}

TEST_F(GameServiceControllerTest, DisplaysSignInFirstWhenSignedOut) {
    const std::function<void(GameServiceController*)> displays[] = {
        [](auto* c) { c->showAchievements(); },
        [](auto* c) { c->showLeaderboards(); },
        [](auto* c) { c->showLeaderboard("LB01"); },
    };
    // No login reply is sent inside the loop, so the player stays signed out for all three
    // displays. Clearing the calls keeps the rounds apart; otherwise the second round would find
    // four user calls instead of two.
    for (const auto& display : displays) {
        user().clearCalls();
        social().clearCalls();
        display(controller());
        EXPECT_EQ(user().methods(), (std::vector<std::string>{"isLoggedIn", "login"}));
        EXPECT_TRUE(social().calls().empty());
    }
    // Signed in, the same press shows the dialog.
    user().replyLogin(0);
    // Drops the login request left by the last round, so that the count of 0 below speaks of this
    // press alone.
    user().clearCalls();
    controller()->showLeaderboard("LB01");
    EXPECT_EQ(user().count("login"), 0);
    ASSERT_EQ(social().count("showLeaderboard"), 1);
    EXPECT_EQ(social().callsTo("showLeaderboard")[0].params, PluginParams{PluginParam("LB01")});
}

// Unlike a display, a submission made while signed out does not start a login. It logs one line
// and ends, and zero waiting replies shows that no callback was handed to the social plugin.
// Comparing the complete log also means that building the controller must log nothing here.
TEST_F(GameServiceControllerTest, SubmissionsAreDroppedWhileSignedOut) {
    social().clearCalls();
    controller()->submitScore("LB01", 50);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"GameService is not Logged in. Return!"});
    log.clear();
    controller()->submitAchievement("baby_start", 100.0);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"GameService is not Logged in. Return!"});
    EXPECT_TRUE(social().calls().empty());
    EXPECT_EQ(social().waitingReplies(), 0u);
    EXPECT_EQ(user().count("login"), 0);
}

TEST_F(GameServiceControllerTest, SubmissionsSendTheirParametersWhenSignedIn) {
    signIn();
    social().clearCalls();
    bool announcedBeforeUnlock = false;
    // The hook runs during the plugin call, so it sees which lines the log holds at that moment.
    // Looking at the log afterwards could not tell whether the announcement came before the unlock
    // or after it.
    social().onCall = [&](const sorvel::test::PluginCall& call) {
        if (call.method == "unlockAchievement") {
            announcedBeforeUnlock =
                log.contains("GameService begin unlock achievement: baby_start");
        }
    };
    controller()->submitScore("LB02", 345);
    controller()->submitAchievement("baby_start", 100.0);
    EXPECT_TRUE(announcedBeforeUnlock);
    ASSERT_EQ(social().calls().size(), 2u);
    EXPECT_EQ(social().calls()[0].params, (PluginParams{PluginParam("LB02"), PluginParam(345)}));
    EXPECT_EQ(social().calls()[1].method, "unlockAchievement");
    // The percent travels as text inside a string map, 100.0 becoming "100", whereas the score
    // above stays a number parameter next to its leaderboard.
    EXPECT_EQ(social().calls()[1].params,
              (PluginParams{StringMap{{"achievementId", "baby_start"}, {"percent", "100"}}}));
    EXPECT_TRUE(log.contains("GameService begin unlock achievement: baby_start"));
}

TEST_F(GameServiceControllerTest, PercentIsTruncatedAndNeverUndefined) {
    signIn();
    // The fraction is dropped toward zero: 99.9 gives 99 and -2.5 gives -2, not -3. In C++,
    // converting NaN or a number outside the range of int is undefined, so these inputs need fixed
    // results: 0 for NaN, and the largest 32-bit int for 1e20.
    const struct {
        double percent;
        const char* sent;
    } cases[] = {{100.0, "100"}, {99.9, "99"}, {0.4, "0"},
                 {-2.5, "-2"},   {NAN, "0"},   {1e20, "2147483647"}};
    for (const auto& c : cases) {
        social().clearCalls();
        controller()->submitAchievement("zebra", c.percent);
        // Stops the test here if nothing was sent, because the next line indexes the first call.
        ASSERT_EQ(social().calls().size(), 1u);
        EXPECT_EQ(social().calls()[0].params[0].getStringMapValue().at("percent"), c.sent)
            << c.percent;
    }
}

// A reset has no sign-in check, unlike the submissions: one request signed out and one signed in
// must both arrive, which gives 2.
TEST_F(GameServiceControllerTest, ResetIsSentSignedInOrOut) {
    social().clearCalls();
    controller()->resetAchievement();
    signIn();
    controller()->resetAchievement();
    EXPECT_EQ(social().count("resetAchievements"), 2);
}

TEST_F(GameServiceControllerTest, LoginStateIsTheUserPluginsAnswer) {
    EXPECT_FALSE(controller()->isLoggedIn());
    controller()->login();
    // The request alone changes nothing; the state turns true only when the reply with code 0
    // arrives.
    EXPECT_FALSE(controller()->isLoggedIn());
    user().replyLogin(0);
    EXPECT_TRUE(controller()->isLoggedIn());
    controller()->logout();
    user().replyLogout(2);
    EXPECT_FALSE(controller()->isLoggedIn());
}

// Replies may come after the controller is gone; they only log.
TEST_F(GameServiceControllerTest, LateRepliesOutliveTheController) {
    signIn();
    controller()->submitScore("LB01", 10);
    controller()->login();
    // Both pointers are taken before the reset, because social() and user() go through the manager
    // and would build a new one afterwards.
    TestSocialPlugin* socialPlugin = &social();
    TestUserPlugin* userPlugin = &user();
    GameServiceManager::resetInstance();
    // Draining the pool drops autoreleased references, so the controller cannot simply live on in
    // the pool while the replies arrive.
    engine::AutoreleasePool::current().drain();
    socialPlugin->reply(true);
    userPlugin->replyLogin(0);
    // The line still carries 10 and LB01, so the callback has to hold its own copies of them
    // rather than read them from the controller.
    EXPECT_TRUE(log.contains("Submit Score Success: 10 - leaderboard: LB01"));
    EXPECT_TRUE(log.contains("Login GameService: SUCCESS"));
}

}  // namespace
