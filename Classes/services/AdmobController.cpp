/*
 * Passes banner and interstitial requests to an ads plugin that init() loads and the class keeps
 * as a plain pointer. The other operations use that pointer unchecked, so init() must have
 * succeeded before they are called. Answers come back through a callback that captures this
 * controller, which ties the callback's life to the controller's.
 */
#include "services/AdmobController.h"

#include "engine/base/Log.h"
#include "engine/plugin/PluginManager.h"
#include "engine/scene/Director.h"
#include "plugin/QuorvanePluginManager.h"
#include "plugin/ads/AdmobProtocolAds.h"
#include "services/PlatformAgent.h"
#include "sorvel/GameConfig.h"

using quorvane::plugin::ads::AdmobProtocolAds;

AdmobController* AdmobController::create() {
    return engine::createAutoreleased<AdmobController>();
}

AdmobController::~AdmobController() {
    // The plugin outlives the controller in the game; in tests it may already be unloaded.
    if (engine::plugin::PluginManager::isPluginAlive(adsPlugin)) {
        // The callback from init() captures this, so leaving it set would let the plugin call into
        // a destroyed controller.
        adsPlugin->setCallback(nullptr);
    }
}

bool AdmobController::init() {
    adsPlugin = quorvane::plugin::QuorvanePluginManager::getInstance()->loadAdsPlugin(
        quorvane::plugin::AdsPluginType::Admob);
    if (adsPlugin == nullptr) {
        return false;
    }
    setupAd(sorvel::config::kAdmobBannerUnit, sorvel::config::kAdmobStartInterstitialUnit);
    if (!PlatformAgent::getInstance()->isRelease()) {
        for (const char* device : sorvel::config::kAdmobTestDevices) {
            adsPlugin->addTestDevice(device);
        }
    }
    adsPlugin->setCallback(
        [this](int code, const std::string& message) { onAdsCallback(code, message); });
    return true;
}

// The interstitial id is also kept here because AdsManager compares it to tell which unit is
// configured. Nothing is loaded by this call; loadInterstitialAd() has to follow.
void AdmobController::setupAd(const std::string& bannerId, const std::string& interstitialId) {
    adsPlugin->configureAds(bannerId, interstitialId);
    intersID = interstitialId;
}

void AdmobController::loadInterstitialAd() {
    adsPlugin->loadInterstitial();
}

bool AdmobController::hasInterstitialAd() {
    return adsPlugin->hasInterstitial();
}

void AdmobController::showBannerAd(int position) {
    const AdmobProtocolAds::AdSize& size = PlatformAgent::getInstance()->isTablet()
                                               ? AdmobProtocolAds::AdSize::Banner
                                               : AdmobProtocolAds::AdSize::SmartBanner;
    // The wrapper's banner operations are the generic show and hide with the banner maps.
    adsPlugin->showBannerAd("", size, position);
}

void AdmobController::hideBannerAd() {
    adsPlugin->hideBannerAd();
}

void AdmobController::showInterstitialAd() {
    adsPlugin->showAds({{AdmobProtocolAds::AdTypeKey, AdmobProtocolAds::AdType::Interstitial}}, 0);
}

void AdmobController::showMoreGames() {}

void AdmobController::onAdsCallback(int code, const std::string& message) {
    engine::log("Admob callback code : %d msg : %s", code, message.c_str());
    // Only code 0 changes state. The flag is not cleared again, so it stays true after
    // hideBannerAd().
    if (code == 0) {
        hasBannerAd = true;
    }
}

engine::Size AdmobController::getBannerSize() {
    const float width = static_cast<float>(adsPlugin->getSizeInPixels(-1));
    const float height = static_cast<float>(
        adsPlugin->getSizeInPixels(PlatformAgent::getInstance()->isTablet() ? 50 : -2));
    // Pixels to design units, axis by axis; no window (zero frame) means no room for a banner.
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    const engine::Size visible = director->getVisibleSize();
    if (frame.width <= 0.0f || frame.height <= 0.0f) {
        return engine::Size();
    }
    // Each axis is scaled by its own ratio. A banner 150 pixels high on a frame 1920 pixels high,
    // with 1280 visible units, gives 1280 * 150 / 1920 = 100 units.
    return engine::Size(visible.width * width / frame.width,
                        visible.height * height / frame.height);
}
