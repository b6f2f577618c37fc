#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/plugins/TestAdsPlugin.h"
#include "support/plugins/TestPlatform.h"
#include "support/plugins/TestSocialPlugin.h"
#include "support/plugins/TestUserPlugin.h"

namespace sorvel::test {

// Plays the platform side for a test: registers test plugins under the names the game loads
// ("AdsAdmob", "UserGooglePlay", "SocialGooglePlay", "UserGameCenter", "SocialGameCenter")
// and a TestPlatform, and takes all of it away again when destroyed. The names in `missing`
// are left out ("Platform" for the platform), to show what the game does without them.
class TestPlugins {
  public:
    TestPlugins();
    explicit TestPlugins(const std::vector<std::string>& missing);
    ~TestPlugins();
    TestPlugins(const TestPlugins&) = delete;
    TestPlugins& operator=(const TestPlugins&) = delete;

    // The plugin loaded under the name, or null when nothing loaded it (yet).
    static TestAdmobPlugin* admob();
    static TestUserPlugin* user(const std::string& name = "UserGooglePlay");
    static TestSocialPlugin* social(const std::string& name = "SocialGooglePlay");

    TestPlatform& platform() { return *platform_; }

  private:
    std::vector<std::string> registered_;
    std::shared_ptr<TestPlatform> platform_;
};

}  // namespace sorvel::test
