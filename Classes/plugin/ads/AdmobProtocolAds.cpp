/*
 * Turns typed ad requests into the string maps and named calls that the base ads protocol takes.
 * Banner requests and interstitials shown by id travel as maps built from the keys and codes
 * defined at the top; the other show, hide, load and query operations name a platform method and
 * pass their arguments along in order. Ad unit ids for banners go out separately through
 * configDeveloperInfo, so configureAds has to run before a banner is shown. The class keeps no
 * state of its own between calls.
 */
#include "plugin/ads/AdmobProtocolAds.h"

namespace quorvane::plugin::ads {

using engine::plugin::StringMap;

// The codes are text because they go straight into a string map: StringCode converts to const
// std::string&, so AdType::Banner can stand as a map value and arrives as "1". These objects are
// built during static initialisation, so static initialisers in other source files must not rely
// on them.
const AdmobProtocolAds::AdType AdmobProtocolAds::AdType::Banner{"1"};
const AdmobProtocolAds::AdType AdmobProtocolAds::AdType::Interstitial{"2"};

// Sizes count from "0" while ad types count from "1", so "0" is a real size here and not a missing
// one.
const AdmobProtocolAds::AdSize AdmobProtocolAds::AdSize::Banner{"0"};
const AdmobProtocolAds::AdSize AdmobProtocolAds::AdSize::LargeBanner{"1"};
const AdmobProtocolAds::AdSize AdmobProtocolAds::AdSize::MediumRectangle{"2"};
const AdmobProtocolAds::AdSize AdmobProtocolAds::AdSize::FullBanner{"3"};
const AdmobProtocolAds::AdSize AdmobProtocolAds::AdSize::Leaderboard{"4"};
const AdmobProtocolAds::AdSize AdmobProtocolAds::AdSize::Skyscraper{"5"};
const AdmobProtocolAds::AdSize AdmobProtocolAds::AdSize::SmartBanner{"6"};

const std::string AdmobProtocolAds::AdBannerIdKey = "AdmobID";
const std::string AdmobProtocolAds::AdInterstitialIdKey = "AdmobInterstitialID";
const std::string AdmobProtocolAds::AdTypeKey = "AdmobType";
const std::string AdmobProtocolAds::AdSizeKey = "AdmobSizeEnum";

void AdmobProtocolAds::configureAds(const std::string& bannerId) {
    // Sends the banner id alone; the interstitial key is left out of the map, not sent empty.
    configDeveloperInfo({{AdBannerIdKey, bannerId}});
}

void AdmobProtocolAds::configureAds(const std::string& bannerId,
                                    const std::string& interstitialId) {
    configDeveloperInfo({{AdBannerIdKey, bannerId}, {AdInterstitialIdKey, interstitialId}});
}

void AdmobProtocolAds::addTestDevice(const std::string& deviceHash) {
    callFuncWithParam("addTestDevice", deviceHash);
}

void AdmobProtocolAds::showBannerAd(const std::string&, const AdSize& size, int position) {
    // AdSize::Leaderboard, for example, goes out as AdmobType "1" and AdmobSizeEnum "4", with the
    // position beside the map and not in it.
    showAds({{AdTypeKey, AdType::Banner}, {AdSizeKey, size}}, position);
}

void AdmobProtocolAds::hideBannerAd() {
    // Hiding names just the ad type; neither size nor position is needed.
    hideAds({{AdTypeKey, AdType::Banner}});
}

void AdmobProtocolAds::showInterstitialAd() {
    callFuncWithParam("showInterstitial");
}

void AdmobProtocolAds::showInterstitialAd(const std::string& interstitialId) {
    configureAds(interstitialId);
    showAds({{AdTypeKey, AdType::Interstitial}}, 0);
}

void AdmobProtocolAds::showInterstitialAd(const std::string& interstitialId,
                                          engine::plugin::AdsCallback callback) {
    showInterstitialAd(interstitialId);
    setCallback(std::move(callback));
}

void AdmobProtocolAds::loadInterstitial() {
    callFuncWithParam("loadInterstitial");
}

bool AdmobProtocolAds::hasInterstitial() {
    // The plugin is asked on each call and nothing is cached here, so an earlier answer can be out
    // of date.
    return callBoolFuncWithParam("hasInterstitial");
}

void AdmobProtocolAds::showNativeExpressAd(const std::string& adUnitId, int width, int height,
                                           int position) {
    // The arguments are passed in this order, one string and then three integers, and the platform
    // method has to take them the same way.
    callFuncWithParam("showNativeExpressAd", adUnitId, width, height, position);
}

void AdmobProtocolAds::hideNativeExpressAd() {
    callFuncWithParam("hideNativeExpressAd");
}

int AdmobProtocolAds::getSizeInPixels(int size) {
    return callIntFuncWithParam("getSizeInPixels", size);
}

void AdmobProtocolAds::slideBannerUp() {
    callFuncWithParam("slideBannerUp");
}

void AdmobProtocolAds::slideBannerDown() {
    callFuncWithParam("slideBannerDown");
}

int AdmobProtocolAds::getBannerWidthInPixel() {
    return callIntFuncWithParam("getBannerWidthInPixel");
}

int AdmobProtocolAds::getBannerHeightInPixel() {
    return callIntFuncWithParam("getBannerHeightInPixel");
}

void AdmobProtocolAds::loadRewardedAd(const std::string& adUnitId) {
    callFuncWithParam("loadRewardedAd", adUnitId);
}

void AdmobProtocolAds::showRewardedAd() {
    callFuncWithParam("showRewardedAd");
}

bool AdmobProtocolAds::hasRewardedAd() {
    return callBoolFuncWithParam("hasRewardedAd");
}

void AdmobProtocolAds::initializeMediationAd() {
    callFuncWithParam("initializeMediationAd");
}

void AdmobProtocolAds::configMediationAdColony(const StringMap& params) {
    // The whole map goes over as one argument, and its keys are not checked here; the two methods
    // below work alike.
    callFuncWithParam("configMediationAdColony", params);
}

void AdmobProtocolAds::configMediationAdUnity(const StringMap& params) {
    callFuncWithParam("configMediationAdUnity", params);
}

void AdmobProtocolAds::configMediationAdVungle(const StringMap& params) {
    callFuncWithParam("configMediationAdVungle", params);
}

}  // namespace quorvane::plugin::ads
