#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "sorvel/GameConfig.h"

namespace {

// The values may be replaced at configure time; whatever they are, they keep the forms the
// ad network and the game service expect.
TEST(GameConfig, ValuesHaveTheirExpectedForms) {
    const std::regex adUnit("ca-app-pub-[0-9]{16}/[0-9]{10}");
    for (const char* unit :
         {sorvel::config::kAdmobBannerUnit, sorvel::config::kAdmobStartInterstitialUnit,
          sorvel::config::kAdmobPlayInterstitialUnit}) {
        EXPECT_TRUE(std::regex_match(unit, adUnit)) << unit;
        EXPECT_EQ(std::string(unit).size(), 38u) << unit;
    }
    EXPECT_STRNE(sorvel::config::kAdmobStartInterstitialUnit,
                 sorvel::config::kAdmobPlayInterstitialUnit);
    for (const char* device : sorvel::config::kAdmobTestDevices) {
        EXPECT_TRUE(std::regex_match(device, std::regex("[0-9A-Fa-f]{32}"))) << device;
    }
    EXPECT_TRUE(std::regex_match(sorvel::config::kGoogleClientId, std::regex("[0-9]{12}")));
    EXPECT_TRUE(std::regex_match(sorvel::config::kSocialPageId, std::regex("[0-9]{15}")));
    EXPECT_TRUE(std::regex_match(sorvel::config::kConnectivityHost, std::regex("[0-9A-Za-z.-]+")));
}

}  // namespace
