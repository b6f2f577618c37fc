/*
 * Checks which calls AdsManager sends to the AdMob plugin, and what it does when there is no
 * plugin. The test plugin records each call with its parameters and can answer a query or report a
 * result to the manager. The manager is a singleton that sets up its controller when first asked
 * for, so factories, platform flags and missing plugins must be arranged before the first
 * getInstance() of a test. Tests that look at later calls clear the recorded start-up calls first.
 */
#include <gtest/gtest.h>

#include "engine/plugin/PluginManager.h"
#include "services/AdmobController.h"
#include "services/AdsManager.h"
#include "sorvel/GameConfig.h"
#include "support/ServicesFixture.h"

namespace {

using engine::plugin::PluginParam;
using engine::plugin::PluginParams;
using engine::plugin::StringMap;
using sorvel::test::TestAdmobPlugin;
using sorvel::test::TestPlugins;

// The start and play units share the banner and differ in the interstitial alone, so a comparison
// with either map tells which interstitial is set.
const StringMap kStartUnits = {
    {"AdmobID", sorvel::config::kAdmobBannerUnit},
    {"AdmobInterstitialID", sorvel::config::kAdmobStartInterstitialUnit}};
const StringMap kPlayUnits = {{"AdmobID", sorvel::config::kAdmobBannerUnit},
                              {"AdmobInterstitialID", sorvel::config::kAdmobPlayInterstitialUnit}};
// The parameters expected of each interstitial shown. The banner test below expects AdmobType "1"
// and a 4 in the same two places.
const PluginParams kShowInterstitial = {StringMap{{"AdmobType", "2"}}, PluginParam(0)};

class AdsManagerTest : public sorvel::test::ServicesFixture {
  protected:
    // Looks the plugin up on each call instead of keeping a pointer, because tests reset the
    // services and so get another plugin partway through.
    TestAdmobPlugin& admob() {
        TestAdmobPlugin* plugin = TestPlugins::admob();
        EXPECT_NE(plugin, nullptr);
        return *plugin;
    }
};

TEST_F(AdsManagerTest, StartUpConfiguresTheStartUnitRegistersTestDevicesThenListens) {
    // Whether the result callback is already set when each call arrives.
    std::vector<std::pair<std::string, bool>> seen;
    // Stays -1 if the plugin is never called, so that case cannot be mistaken for a count of zero
    // lines.
    int constructorLinesAtFirstCall = -1;
    // Registered ahead of getInstance(), because the calls of interest are made while the manager
    // is being built and a hook set later would miss them.
    engine::plugin::PluginManager::registerFactory("AdsAdmob", [&] {
        auto plugin = std::make_unique<TestAdmobPlugin>();
        TestAdmobPlugin* raw = plugin.get();
        // raw is captured by value since that variable ends with the factory, while the plugin
        // lives on under its new owner. The other captures refer to the test's locals.
        raw->onCall = [&, raw](const sorvel::test::PluginCall& call) {
            // seen is still empty only at the first call, so the count of constructor lines is
            // taken once.
            if (seen.empty()) {
                constructorLinesAtFirstCall = log.count("AdsManager : constructor");
            }
            seen.emplace_back(call.method, static_cast<bool>(raw->getCallback()));
        };
        return plugin;
    });

    AdsManager* manager = AdsManager::getInstance();
    EXPECT_EQ(AdsManager::getInstance(), manager);
    EXPECT_EQ(log.count("AdsManager : constructor"), 1);
    EXPECT_EQ(constructorLinesAtFirstCall, 1);  // logged before the controller is made

    // The flag turns true between the last test device and the first load, so a result of that
    // load finds a listener. The whole list is ten calls: one configuration, eight devices, one
    // load.
    std::vector<std::pair<std::string, bool>> expected = {{"configDeveloperInfo", false}};
    for (int i = 0; i < 8; ++i) {
        expected.emplace_back("addTestDevice", false);
    }
    expected.emplace_back("loadInterstitial", true);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(admob().calls()[0].params, PluginParams{kStartUnits});
    const auto devices = admob().callsTo("addTestDevice");
    for (std::size_t i = 0; i < devices.size(); ++i) {
        EXPECT_EQ(devices[i].params, PluginParams{sorvel::config::kAdmobTestDevices[i]});
    }
}

TEST_F(AdsManagerTest, AReleaseBuildRegistersNoTestDevice) {
    // Must be set before the manager is made, since test devices are registered during its
    // construction.
    platform().release = true;
    AdsManager::getInstance();
    EXPECT_EQ(admob().count("addTestDevice"), 0);
    EXPECT_EQ(admob().methods(),
              (std::vector<std::string>{"configDeveloperInfo", "loadInterstitial"}));
}

TEST_F(AdsManagerTest, InterstitialUnitMovesOnceFromStartToPlayAndNeverBack) {
    AdsManager* manager = AdsManager::getInstance();
    // Drops the start-up calls, so that the counts and the index 0 below refer to the step under
    // test.
    admob().clearCalls();

    manager->showInterstitialAdAppStart();
    ASSERT_EQ(admob().calls().size(), 1u);
    EXPECT_EQ(admob().calls()[0].method, "showAds");
    EXPECT_EQ(admob().calls()[0].params, kShowInterstitial);

    admob().clearCalls();
    manager->setupInterstitialAdGamescene();
    // Changing the unit takes a new configuration and then a load, so that an interstitial of the
    // play unit is fetched.
    EXPECT_EQ(admob().methods(),
              (std::vector<std::string>{"configDeveloperInfo", "loadInterstitial"}));
    EXPECT_EQ(admob().calls()[0].params, PluginParams{kPlayUnits});

    admob().clearCalls();
    manager->setupInterstitialAdGamescene();  // a second game screen
    manager->showInterstitialAdAppStart();    // the menu built again
    // With the play unit in place, setting it up again and showing the start interstitial both
    // send nothing at all.
    EXPECT_TRUE(admob().calls().empty());

    manager->showInterstitialAd();  // result screen and undo
    EXPECT_EQ(admob().calls().size(), 1u);
    EXPECT_EQ(admob().calls()[0].params, kShowInterstitial);
    auto* controller = dynamic_cast<AdmobController*>(manager->getControllerByType(AdsType::Admob));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->getIntersID(), sorvel::config::kAdmobPlayInterstitialUnit);
}

TEST_F(AdsManagerTest, BannerSizeCodeFollowsTheDeviceKind) {
    const struct {
        bool tablet;
        const char* size;
    } cases[] = {{true, "0"}, {false, "6"}};
    for (const auto& c : cases) {
        // Makes the manager and the plugin anew for each device kind; without it the second round
        // would also find the showAds call of the first.
        sorvel::test::resetServiceSingletons();
        platform().tablet = c.tablet;
        AdsManager::getInstance()->showBannerAd();
        const auto shows = admob().callsTo("showAds");
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(shows[0].params,
                  (PluginParams{StringMap{{"AdmobType", "1"}, {"AdmobSizeEnum", c.size}},
                                PluginParam(4)}))
            << (c.tablet ? "tablet" : "phone");
    }
    // Uses the manager left by the last round. Hiding names just the kind of ad, without the size
    // or the second parameter that showing needs.
    AdsManager::getInstance()->getControllerByType(AdsType::Admob)->hideBannerAd();
    const auto hides = admob().callsTo("hideAds");
    ASSERT_EQ(hides.size(), 1u);
    EXPECT_EQ(hides[0].params, (PluginParams{StringMap{{"AdmobType", "1"}}}));
}

TEST_F(AdsManagerTest, BannerSizeIsThePluginsPixelsInDesignUnits) {
    using engine::ResolutionPolicy;
    // Pixels become points by the scale of their axis. The wide phone gives 168 * 320 / 1080,
    // about 49.8, the tablet 90 * 320 / 1536 = 18.75, and the stretched window 142 * 480 / 1136 =
    // 60.
    const struct {
        const char* name;
        engine::Size frame;
        ResolutionPolicy policy;
        bool tablet;
        int widthPixels;
        int heightPixels;  // answered for the height argument the device kind asks with
        engine::Size expected;
    } cases[] = {
        // 640 x 960 is 320 x 480 points: half a point per pixel both ways.
        {"phone", {640, 960}, ResolutionPolicy::FixedWidth, false, 640, 100, {320, 50}},
        {"wide phone",
         {1080, 1920},
         ResolutionPolicy::FixedWidth,
         false,
         1080,
         168,
         {320, 168 * 320.0f / 1080}},
        {"tablet",
         {1536, 2048},
         ResolutionPolicy::FixedWidth,
         true,
         1536,
         90,
         {320, 90 * 320.0f / 1536}},
        // Stretched to the window, each axis has its own scale: 1/2 across, 480/1136 up.
        {"stretched", {640, 1136}, ResolutionPolicy::ExactFit, false, 640, 142, {320, 60}},
    };
    for (const auto& c : cases) {
        useFrameSize(c.frame, c.policy);
        platform().tablet = c.tablet;
        AdsManager* manager = AdsManager::getInstance();
        const int heightArgument = c.tablet ? 50 : -2;
        // The width is asked for with -1, and the height with 50 on a tablet and -2 on a phone.
        // Any other argument gets -999, which turns up as a wrong size.
        admob().setAnswer("getSizeInPixels", [&](const PluginParams& params) {
            const int argument = params.at(0).getIntValue();
            return PluginParam(argument == -1               ? c.widthPixels
                               : argument == heightArgument ? c.heightPixels
                                                            : -999);
        });
        const engine::Size size = manager->getBannerSize();
        EXPECT_FLOAT_EQ(size.width, c.expected.width) << c.name;
        EXPECT_NEAR(size.height, c.expected.height, 0.05f) << c.name;
    }
}

TEST_F(AdsManagerTest, PluginResultsAreLoggedAndCodeZeroMeansABanner) {
    AdsManager* manager = AdsManager::getInstance();
    // No banner is reported until the plugin sends code 0; a result with code 3 is logged but
    // leaves the answer at false.
    EXPECT_FALSE(manager->hasBannerAd());
    admob().notifyAdsResult(3, "no fill");
    EXPECT_TRUE(log.contains("Admob callback code : 3 msg : no fill"));
    EXPECT_FALSE(manager->hasBannerAd());
    admob().notifyAdsResult(0, "received");
    EXPECT_TRUE(log.contains("Admob callback code : 0 msg : received"));
    EXPECT_TRUE(manager->hasBannerAd());
}

// Counts itself so the test sees the manager release it.
class ProbeController : public AdsController {
  public:
    // Reports the same type as the real AdMob controller, so adding it competes for that
    // controller's slot.
    ProbeController() : AdsController(AdsType::Admob) { ++alive; }
    ~ProbeController() override { --alive; }
    void showBannerAd(int) override {}
    void hideBannerAd() override {}
    void showInterstitialAd() override {}
    void showMoreGames() override {}
    void onAdsCallback(int, const std::string&) override {}
    bool init() override { return true; }
    static inline int alive = 0;
};

TEST_F(AdsManagerTest, AddingAControllerOfTheSameTypeReleasesTheOldOne) {
    AdsManager* manager = AdsManager::getInstance();
    // A null controller is ignored and leaves the existing one in its slot, as the next check
    // shows.
    manager->addController(nullptr);
    ASSERT_NE(manager->getControllerByType(AdsType::Admob), nullptr);

    auto* first = engine::createAutoreleased<ProbeController>();
    auto* second = engine::createAutoreleased<ProbeController>();
    manager->addController(first);
    manager->addController(second);
    // Both probes are also held by the autorelease pool. Draining it drops those references, so
    // what is still alive afterwards is what the manager holds, which is the second probe.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(ProbeController::alive, 1);
    EXPECT_EQ(manager->getControllerByType(AdsType::Admob), second);
    // The AdMob controller went with its slot: nothing is sent through a released one.
    manager->showInterstitialAd();
    EXPECT_TRUE(log.contains("Ads are not available: showInterstitialAd ignored"));
    // The manager held the last reference, so the count falls to zero when it goes.
    AdsManager::resetInstance();
    EXPECT_EQ(ProbeController::alive, 0);
}

TEST_F(AdsManagerTest, WithoutTheAdmobPluginEveryOperationIsSkippedAndLoggedOnce) {
    // Must come before getInstance(): the manager is still made, but its AdMob slot stays empty.
    withoutPlugins({"AdsAdmob"});
    AdsManager* manager = AdsManager::getInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getControllerByType(AdsType::Admob), nullptr);
    // Two rounds show that each operation logs its line the first time only, while its result
    // stays false or an empty size.
    for (int round = 0; round < 2; ++round) {
        manager->showInterstitialAdAppStart();
        manager->showBannerAd();
        manager->setupInterstitialAdGamescene();
        manager->showInterstitialAd();
        EXPECT_FALSE(manager->hasBannerAd());
        EXPECT_EQ(manager->getBannerSize(), engine::Size());
    }
    // loadInterstitialAd is not called by this test; its line comes from inside the manager.
    for (const char* operation :
         {"loadInterstitialAd", "showInterstitialAdAppStart", "showBannerAd",
          "setupInterstitialAdGamescene", "showInterstitialAd", "hasBannerAd", "getBannerSize"}) {
        EXPECT_EQ(log.count(std::string("Ads are not available: ") + operation + " ignored"), 1)
            << operation;
    }
    // The controller itself cannot be made without the plugin, which fits the empty slot seen
    // above.
    EXPECT_EQ(AdmobController::create(), nullptr);
}

}  // namespace
