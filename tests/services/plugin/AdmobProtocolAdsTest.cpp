/*
 * Checks how the AdMob wrapper turns typed calls into named plugin calls with packed parameters,
 * and how answers and ad results find their way back. The test plugin is itself an AdMob wrapper
 * that records what it is asked to send, so a test runs an operation on it and compares the
 * record. Answers are set on the plugin beforehand, while ad results are raised by hand after the
 * show.
 */
#include <gtest/gtest.h>

#include <functional>

#include "plugin/ads/AdmobProtocolAds.h"
#include "support/plugins/TestAdsPlugin.h"

namespace {

using engine::plugin::PluginParam;
using engine::plugin::PluginParams;
using engine::plugin::StringMap;
using quorvane::plugin::ads::AdmobProtocolAds;
using sorvel::test::PluginCall;
using sorvel::test::TestAdmobPlugin;

TEST(AdmobProtocolAds, ConstantsAndWrappers) {
    // The constants wrap text, which can be read through the string conversion or through
    // getDescription; one type is checked each way.
    EXPECT_EQ(static_cast<const std::string&>(AdmobProtocolAds::AdType::Banner), "1");
    EXPECT_EQ(AdmobProtocolAds::AdType::Interstitial.getDescription(), "2");
    // The order matters: each size must describe itself as its index in this array, from Banner as
    // "0" to SmartBanner as "6".
    const AdmobProtocolAds::AdSize sizes[] = {
        AdmobProtocolAds::AdSize::Banner,          AdmobProtocolAds::AdSize::LargeBanner,
        AdmobProtocolAds::AdSize::MediumRectangle, AdmobProtocolAds::AdSize::FullBanner,
        AdmobProtocolAds::AdSize::Leaderboard,     AdmobProtocolAds::AdSize::Skyscraper,
        AdmobProtocolAds::AdSize::SmartBanner};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(sizes[i].getDescription(), std::to_string(i));
    }
    // A size can also be built from free text, which is kept as given and not checked against the
    // seven constants.
    EXPECT_EQ(AdmobProtocolAds::AdSize("9").getDescription(), "9");
    EXPECT_EQ(AdmobProtocolAds::AdBannerIdKey, "AdmobID");
    EXPECT_EQ(AdmobProtocolAds::AdInterstitialIdKey, "AdmobInterstitialID");
    EXPECT_EQ(AdmobProtocolAds::AdTypeKey, "AdmobType");
    EXPECT_EQ(AdmobProtocolAds::AdSizeKey, "AdmobSizeEnum");
}

// An operation to run on a fresh plugin, with the complete and ordered list of calls it must
// cause. Comparing data in this way lets one loop check the whole interface.
struct PackingCase {
    const char* operation;
    std::function<void(AdmobProtocolAds&)> run;
    std::vector<PluginCall> expected;
};

TEST(AdmobProtocolAds, EachOperationSendsExactlyItsCalls) {
    const StringMap mediation = {{"appId", "app"}, {"zone", "z1"}};
    // Showing an interstitial by id takes two steps: the id is first configured under AdmobID, the
    // key also used for banners, and then showAds is sent with type "2" and position 0. The
    // variant without an id sends a single showInterstitial instead. The mediation rows capture
    // their map by reference, which works because they run before this test returns.
    const PackingCase cases[] = {
        {"configureAds(banner)",
         [](AdmobProtocolAds& a) { a.configureAds("b"); },
         {{"configDeveloperInfo", {StringMap{{"AdmobID", "b"}}}}}},
        {"configureAds(banner, interstitial)",
         [](AdmobProtocolAds& a) { a.configureAds("b", "i"); },
         {{"configDeveloperInfo", {StringMap{{"AdmobID", "b"}, {"AdmobInterstitialID", "i"}}}}}},
        {"addTestDevice",
         [](AdmobProtocolAds& a) { a.addTestDevice("abc"); },
         {{"addTestDevice", {PluginParam("abc")}}}},
        {"showBannerAd",
         [](AdmobProtocolAds& a) {
             // The first argument does not reach the plugin. Only type "1", size "6" for
             // SmartBanner and position 4 arrive, so the banner shown depends on the id configured
             // earlier.
             a.showBannerAd("ignored", AdmobProtocolAds::AdSize::SmartBanner, 4);
         },
         {{"showAds", {StringMap{{"AdmobType", "1"}, {"AdmobSizeEnum", "6"}}, PluginParam(4)}}}},
        {"hideBannerAd",
         [](AdmobProtocolAds& a) { a.hideBannerAd(); },
         {{"hideAds", {StringMap{{"AdmobType", "1"}}}}}},
        {"showInterstitialAd()",
         [](AdmobProtocolAds& a) { a.showInterstitialAd(); },
         {{"showInterstitial", {}}}},
        {"showInterstitialAd(id)",
         [](AdmobProtocolAds& a) { a.showInterstitialAd("i"); },
         {{"configDeveloperInfo", {StringMap{{"AdmobID", "i"}}}},
          {"showAds", {StringMap{{"AdmobType", "2"}}, PluginParam(0)}}}},
        {"showInterstitialAd(id, callback)",
         [](AdmobProtocolAds& a) { a.showInterstitialAd("i", [](int, const std::string&) {}); },
         {{"configDeveloperInfo", {StringMap{{"AdmobID", "i"}}}},
          {"showAds", {StringMap{{"AdmobType", "2"}}, PluginParam(0)}}}},
        {"loadInterstitial",
         [](AdmobProtocolAds& a) { a.loadInterstitial(); },
         {{"loadInterstitial", {}}}},
        {"hasInterstitial",
         [](AdmobProtocolAds& a) { a.hasInterstitial(); },
         {{"hasInterstitial", {}}}},
        {"showNativeExpressAd",
         [](AdmobProtocolAds& a) { a.showNativeExpressAd("unit", 320, 80, 4); },
         {{"showNativeExpressAd",
           {PluginParam("unit"), PluginParam(320), PluginParam(80), PluginParam(4)}}}},
        {"hideNativeExpressAd",
         [](AdmobProtocolAds& a) { a.hideNativeExpressAd(); },
         {{"hideNativeExpressAd", {}}}},
        {"getSizeInPixels",
         [](AdmobProtocolAds& a) { a.getSizeInPixels(-2); },
         {{"getSizeInPixels", {PluginParam(-2)}}}},
        {"slideBannerUp", [](AdmobProtocolAds& a) { a.slideBannerUp(); }, {{"slideBannerUp", {}}}},
        {"slideBannerDown",
         [](AdmobProtocolAds& a) { a.slideBannerDown(); },
         {{"slideBannerDown", {}}}},
        {"getBannerWidthInPixel",
         [](AdmobProtocolAds& a) { a.getBannerWidthInPixel(); },
         {{"getBannerWidthInPixel", {}}}},
        {"getBannerHeightInPixel",
         [](AdmobProtocolAds& a) { a.getBannerHeightInPixel(); },
         {{"getBannerHeightInPixel", {}}}},
        {"loadRewardedAd",
         [](AdmobProtocolAds& a) { a.loadRewardedAd("unit"); },
         {{"loadRewardedAd", {PluginParam("unit")}}}},
        {"showRewardedAd",
         [](AdmobProtocolAds& a) { a.showRewardedAd(); },
         {{"showRewardedAd", {}}}},
        {"hasRewardedAd", [](AdmobProtocolAds& a) { a.hasRewardedAd(); }, {{"hasRewardedAd", {}}}},
        {"initializeMediationAd",
         [](AdmobProtocolAds& a) { a.initializeMediationAd(); },
         {{"initializeMediationAd", {}}}},
        {"configMediationAdColony",
         [&](AdmobProtocolAds& a) { a.configMediationAdColony(mediation); },
         {{"configMediationAdColony", {mediation}}}},
        {"configMediationAdUnity",
         [&](AdmobProtocolAds& a) { a.configMediationAdUnity(mediation); },
         {{"configMediationAdUnity", {mediation}}}},
        {"configMediationAdVungle",
         [&](AdmobProtocolAds& a) { a.configMediationAdVungle(mediation); },
         {{"configMediationAdVungle", {mediation}}}},
    };
    for (const PackingCase& c : cases) {
        // A new plugin for each case starts with an empty record, so no calls have to be cleared
        // between cases.
        TestAdmobPlugin plugin;
        c.run(plugin);
        // The size is asserted first because the loop indexes both lists. It also catches surplus
        // calls, which comparing only the expected ones would overlook.
        ASSERT_EQ(plugin.calls().size(), c.expected.size()) << c.operation;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(plugin.calls()[i].method, c.expected[i].method) << c.operation;
            EXPECT_EQ(plugin.calls()[i].params, c.expected[i].params) << c.operation;
        }
    }
}

TEST(AdmobProtocolAds, ResultsOfPlatformMethodsComeBackUnchanged) {
    TestAdmobPlugin plugin;
    // The answers are true or non-zero, so a wrapper that dropped the plugin's result and returned
    // false or 0 would fail.
    plugin.setAnswer("hasInterstitial", PluginParam(true));
    plugin.setAnswer("hasRewardedAd", PluginParam(true));
    plugin.setAnswer("getSizeInPixels", PluginParam(640));
    plugin.setAnswer("getBannerWidthInPixel", PluginParam(320));
    plugin.setAnswer("getBannerHeightInPixel", PluginParam(100));
    EXPECT_TRUE(plugin.hasInterstitial());
    EXPECT_TRUE(plugin.hasRewardedAd());
    EXPECT_EQ(plugin.getSizeInPixels(-1), 640);
    EXPECT_EQ(plugin.getBannerWidthInPixel(), 320);
    EXPECT_EQ(plugin.getBannerHeightInPixel(), 100);
}

TEST(AdmobProtocolAds, InterstitialWithCallbackSetsItAfterTheShow) {
    TestAdmobPlugin plugin;
    // Starts at -1 because the result code sent below is 0; a callback that never ran would
    // otherwise look like success.
    int received = -1;
    plugin.showInterstitialAd("i", [&](int code, const std::string&) { received = code; });
    EXPECT_EQ(plugin.methods(), (std::vector<std::string>{"configDeveloperInfo", "showAds"}));
    // Raises the result after the show has returned, as a platform would. The callback must
    // therefore have been kept by the plugin, and the 0 it receives replaces the -1.
    plugin.notifyAdsResult(0, "received");
    EXPECT_EQ(received, 0);
}

}  // namespace
