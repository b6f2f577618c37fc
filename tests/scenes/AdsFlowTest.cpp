/*
 * Takes the game from launch through its menu, game, slot and result screens with an ads plugin
 * that records its calls, then checks what was asked of it and where the screens placed their
 * parts. Both tests start in toMenuWithBanner, which sets the banner's size before the menu is up.
 * shown and interstitialSetup turn the call record into short words, so one list comparison covers
 * kind and order together. The record is not cleared between steps, so later expectations repeat
 * the earlier entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/plugin/PluginParam.h"
#include "engine/ui/Scale9Sprite.h"
#include "plugin/ads/AdmobProtocolAds.h"
#include "scenes/ScreenFlowFixture.h"
#include "sorvel/GameConfig.h"
#include "support/plugins/TestAdsPlugin.h"
#include "support/plugins/TestPlugins.h"

namespace {

using engine::plugin::PluginParam;
using sorvel::test::TestPlugins;

// The banner and interstitial requests the screens make, and the room they leave the banner.
class AdsFlowTest : public sorvel::test::ScreenFlowFixture {
  protected:
    static constexpr float kBanner = 50.0f;

    // Launches with a banner 50 points high (100 pixels of the 960-pixel-high window).
    MenuLayer* toMenuWithBanner() {
        if (!launch()) {
            return nullptr;
        }
        // Asked with -1 the plugin gives 640 pixels, otherwise 100. At two pixels to a point these
        // become the width of 320 and the height of 50 that the strip is checked against.
        TestPlugins::admob()->setAnswer("getSizeInPixels", [](const auto& params) {
            return PluginParam(params.at(0).getIntValue() == -1 ? 640 : 100);
        });
        advance(1.0 + kSlide);
        return screenAs<MenuLayer>();
    }

    // "banner" or "interstitial" for each show request so far.
    static std::vector<std::string> shown() {
        std::vector<std::string> kinds;
        for (const auto& call : TestPlugins::admob()->callsTo("showAds")) {
            const auto& info = call.params.at(0).getStringMapValue();
            const auto type = info.find("AdmobType");
            const int position = call.params.at(1).getIntValue();
            // Type and position must agree: "1" at 4 is a banner, "2" at 0 an interstitial. A mix
            // such as "1" at 0 becomes "?", which fails the list comparison instead of dropping
            // out of it.
            kinds.push_back(type != info.end() && type->second == "1" && position == 4 ? "banner"
                            : type != info.end() && type->second == "2" && position == 0
                                ? "interstitial"
                                : "?");
        }
        return kinds;
    }

    // The interstitial unit each configuration named and each interstitial load, in order:
    // "start", "play" or "load".
    static std::vector<std::string> interstitialSetup() {
        std::vector<std::string> steps;
        for (const auto& call : TestPlugins::admob()->calls()) {
            if (call.method == "loadInterstitial") {
                steps.push_back("load");
            } else if (call.method == "configDeveloperInfo") {
                const auto& info = call.params.at(0).getStringMapValue();
                const auto unit =
                    info.find(quorvane::plugin::ads::AdmobProtocolAds::AdInterstitialIdKey);
                // A unit that is neither of the two goes into the list as its own text, so a
                // failed comparison prints it; a configuration without the key gives "?".
                steps.push_back(
                    unit == info.end()                                            ? "?"
                    : unit->second == sorvel::config::kAdmobStartInterstitialUnit ? "start"
                    : unit->second == sorvel::config::kAdmobPlayInterstitialUnit  ? "play"
                                                                                  : unit->second);
            }
        }
        return steps;
    }
};

TEST_F(AdsFlowTest, TheMenuAsksForTheStartInterstitialAndTheBannerOnceTheResultForAnother) {
    MenuLayer* menu = toMenuWithBanner();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(shown(), (std::vector<std::string>{"interstitial", "banner"}));
    EXPECT_EQ(interstitialSetup(), (std::vector<std::string>{"start", "load"}));
    GameLayer* layer = playMode(MoveMode);
    ASSERT_NE(layer, nullptr);
    // The first game screen moves the interstitials to the play unit, once.
    const std::vector<std::string> setUp{"start", "load", "play", "load"};
    EXPECT_EQ(interstitialSetup(), setUp);
    backAndSlide();
    tapAndSlide("buttonMenu");
    // Getting the same object back shows the menu was kept on the stack, which is why the count of
    // requests stays at two.
    ASSERT_EQ(screenAs<MenuLayer>(), menu);
    EXPECT_EQ(shown().size(), 2u) << "the menu is not built again";
    tapPlay();
    tapConfirmAndSlide("buttonFinish");
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    EXPECT_EQ(shown(), (std::vector<std::string>{"interstitial", "banner", "interstitial"}));
    EXPECT_EQ(interstitialSetup(), setUp) << "the second game screen changes nothing";
}

TEST_F(AdsFlowTest, TheMenuStripAndTheSlotScreensBackButtonSitOnTheBanner) {
    MenuLayer* menu = toMenuWithBanner();
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(menu->getAdsBackground()->getContentSize().height, kBanner + 2);
    EXPECT_FLOAT_EQ(menu->getAdsBackground()->getContentSize().width, 320.0f);
    EXPECT_TRUE(log.contains("ads size height 50.000000"));
    chooseMode(TimeMode);
    auto* load = dynamic_cast<LoadLayer*>(tapLoad());
    ASSERT_NE(load, nullptr);
    // The back button stands at the banner's height itself; the 2 extra points belong to the menu
    // strip.
    EXPECT_FLOAT_EQ(load->getNodeBack()->getPositionY(), kBanner);
    // A banner of another height by the time the menu is back: the strip follows it.
    TestPlugins::admob()->setAnswer("getSizeInPixels", [](const auto& params) {
        // 120 pixels are 60 points, so the strip has to grow from 52 to 62 without the menu being
        // rebuilt.
        return PluginParam(params.at(0).getIntValue() == -1 ? 640 : 120);
    });
    backAndSlide();
    ASSERT_EQ(screenAs<MenuLayer>(), menu);
    EXPECT_FLOAT_EQ(menu->getAdsBackground()->getContentSize().height, 60.0f + 2);
    // The strip follows the banner through its content size. Had it been stretched instead, the
    // size check alone would not tell.
    EXPECT_FLOAT_EQ(menu->getAdsBackground()->getScale(), 1.0f);
    EXPECT_TRUE(log.contains("ads size height 60.000000"));
}

}  // namespace
