/*
 * Checks that platform objects pass their queries to one shared implementation, fall back to
 * default answers without one, and receive results raised by the platform. The implementation is
 * static and looked up at each call, so objects made before it is registered use it too. Each test
 * must leave it unset, which the fixture sees to.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/plugin/ProtocolPlatform.h"
#include "support/LogCapture.h"
#include "support/plugins/TestPlatform.h"

namespace {

using engine::plugin::ProtocolPlatform;
using sorvel::test::TestPlatform;

class ProtocolPlatformTest : public ::testing::Test {
  protected:
    void TearDown() override { ProtocolPlatform::setImplementation(nullptr); }
};

TEST_F(ProtocolPlatformTest, WithoutAnImplementationAnswersAreSafeDefaults) {
    engine::resetLogOnce();
    sorvel::test::LogCapture log;
    ProtocolPlatform platform;
    EXPECT_FALSE(platform.isRelease());
    EXPECT_FALSE(platform.isTablet());
    EXPECT_FALSE(platform.isAppInstalled("com.example"));
    EXPECT_FALSE(platform.isConnected("www.example.org"));
    EXPECT_EQ(platform.getVersionCode(), 0);
    EXPECT_EQ(platform.getVersionName(), "");
    EXPECT_EQ(platform.getSHA1CertFingerprint(), "");
    // The default scale is 1, not 0, so sizes multiplied by it stay as they are.
    EXPECT_EQ(platform.getMainScreenScale(), 1.0f);
    platform.sendFeedback("hello");
    // Nine calls were made without an implementation, but the warning comes once.
    EXPECT_EQ(log.count("No platform implementation; using default answers"), 1);
}

TEST_F(ProtocolPlatformTest, QueriesGoToTheImplementationRegisteredAtCallTime) {
    // Made before the implementation is registered, to show that nothing is fixed at construction.
    ProtocolPlatform platform;
    auto implementation = std::make_shared<TestPlatform>();
    implementation->release = true;
    implementation->tablet = true;
    implementation->installedApps = {"com.example"};
    ProtocolPlatform::setImplementation(implementation);

    EXPECT_TRUE(platform.isRelease());
    EXPECT_TRUE(platform.isTablet());
    EXPECT_TRUE(platform.isAppInstalled("com.example"));
    EXPECT_FALSE(platform.isAppInstalled("com.other"));
    EXPECT_TRUE(platform.isConnected("www.example.org"));
    EXPECT_EQ(platform.getVersionCode(), 7);
    EXPECT_EQ(platform.getVersionName(), "1.0.7");
    EXPECT_EQ(platform.getSHA1CertFingerprint(), "00:11:22");
    EXPECT_EQ(platform.getMainScreenScale(), 2.0f);
    platform.sendFeedback("hello");
    // The recorded text includes the argument, so this also shows that the host name was passed on
    // unchanged.
    EXPECT_EQ(implementation->count("isConnected www.example.org"), 1);
    EXPECT_EQ(implementation->count("sendFeedback hello"), 1);
}

TEST_F(ProtocolPlatformTest, ResultsReachEveryLiveObjectAndNoDestroyedOne) {
    std::vector<int> first;
    std::vector<int> second;
    auto a = std::make_unique<ProtocolPlatform>();
    auto b = std::make_unique<ProtocolPlatform>();
    a->setResultCallback([&](int code, const std::string&) {
        first.push_back(code);
        // This runs while the first result is still being delivered. The delivery must notice that
        // b is gone and skip it, or it would call into a destroyed object. At the second result b
        // is already empty and the reset does nothing.
        b.reset();  // a callback may destroy another platform object
    });
    b->setResultCallback([&](int code, const std::string&) { second.push_back(code); });

    TestPlatform::raise(1, "up");
    TestPlatform::raise(2, "down");
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    // Stays empty only because a, made first, is told first and destroys b before its turn.
    EXPECT_TRUE(second.empty());
}

}  // namespace
