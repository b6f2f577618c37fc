/*
 * Checks that the platform agent probes the network once when it is created, then follows the
 * result codes the platform raises, and passes its other queries on. The tests set up the test
 * platform before they first ask for the agent, because the probe runs at that moment.
 */
#include <gtest/gtest.h>

#include "services/PlatformAgent.h"
#include "sorvel/GameConfig.h"
#include "support/ServicesFixture.h"

namespace {

using sorvel::test::TestPlatform;

class PlatformAgentTest : public sorvel::test::ServicesFixture {};

TEST_F(PlatformAgentTest, InitProbesTheConfiguredHostOnce) {
    platform().connected = true;
    PlatformAgent* agent = PlatformAgent::getInstance();
    EXPECT_EQ(PlatformAgent::getInstance(), agent);
    EXPECT_TRUE(agent->isConnected());
    EXPECT_EQ(platform().queries, std::vector<std::string>{std::string("isConnected ") +
                                                           sorvel::config::kConnectivityHost});
}

TEST_F(PlatformAgentTest, ResultCodesOneAndTwoSetReachabilityOthersLeaveIt) {
    platform().connected = false;
    PlatformAgent* agent = PlatformAgent::getInstance();
    // Code 1 sets the state to true and code 2 to false. Code 3 follows a 1 and code 7 follows a
    // 2, so being ignored is tested from both sides: 3 must keep true and 7 must keep false.
    const struct {
        int code;
        bool connectedAfter;
    } steps[] = {{0, false}, {1, true}, {3, true}, {-1, true}, {2, false}, {7, false}, {1, true}};
    for (const auto& step : steps) {
        TestPlatform::raise(step.code, "ignored");
        EXPECT_EQ(agent->isConnected(), step.connectedAfter) << "code " << step.code;
    }
    // Reachability is remembered, never asked again.
    EXPECT_EQ(platform().count(std::string("isConnected ") + sorvel::config::kConnectivityHost), 1);
}

TEST_F(PlatformAgentTest, QueriesArePassedOnUnchanged) {
    platform().release = true;
    platform().tablet = true;
    platform().installedApps = {"com.facebook.katana"};
    PlatformAgent* agent = PlatformAgent::getInstance();
    EXPECT_TRUE(agent->isRelease());
    EXPECT_TRUE(agent->isTablet());
    EXPECT_TRUE(agent->isAppInstalled("com.facebook.katana"));
    EXPECT_FALSE(agent->isAppInstalled("com.other"));
    EXPECT_EQ(agent->getVersionCode(), 7);
    EXPECT_EQ(agent->getVersionName(), "1.0.7");
    EXPECT_EQ(agent->getSHA1CertFingerprint(), "00:11:22");
    EXPECT_EQ(agent->getMainScreenScale(), 2.0f);
    agent->sendFeedback("great game");
    EXPECT_EQ(platform().count("sendFeedback great game"), 1);
}

TEST_F(PlatformAgentTest, WithoutAPlatformSideTheAgentAnswersDefaults) {
    withoutPlugins({"Platform"});
    PlatformAgent* agent = PlatformAgent::getInstance();
    ASSERT_NE(agent, nullptr);
    EXPECT_FALSE(agent->isConnected());
    EXPECT_FALSE(agent->isRelease());
    EXPECT_FALSE(agent->isTablet());
    EXPECT_EQ(agent->getVersionName(), "");
    // The default scale is 1 rather than 0, so sizes multiplied by it stay as they are.
    EXPECT_EQ(agent->getMainScreenScale(), 1.0f);
    // Result codes still reach the agent without a platform side: code 1 turns the default false
    // into true.
    TestPlatform::raise(1);
    EXPECT_TRUE(agent->isConnected());
}

}  // namespace
