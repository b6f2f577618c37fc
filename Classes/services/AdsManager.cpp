/*
 * Keeps ad controllers in a map by type and sends each ad request to the AdMob one through a typed
 * shortcut pointer. The constructor adds that controller and requests the first interstitial, so
 * an ad can be on its way before a screen asks for one. The interstitial unit id held by the
 * controller doubles as the state that separates application start from play.
 */
#include "services/AdsManager.h"

#include <new>
#include <string>

#include "engine/base/Log.h"
#include "services/AdmobController.h"
#include "sorvel/GameConfig.h"

namespace {

AdsManager* gInstance = nullptr;

constexpr int kBannerPosition = 4;

}  // namespace

AdsManager* AdsManager::getInstance() {
    if (gInstance == nullptr) {
        // gInstance stays null until the constructor returns, so code the constructor reaches must
        // not call getInstance(): it would start building a second manager.
        gInstance = new (std::nothrow) AdsManager();
        if (gInstance != nullptr) {
            gInstance->init();
        }
    }
    return gInstance;
}

void AdsManager::resetInstance() {
    if (gInstance != nullptr) {
        gInstance->release();
        gInstance = nullptr;
    }
}

AdsManager::AdsManager() {
    engine::log("AdsManager : constructor");
    addController(AdmobController::create());
    if (AdmobController* controller = controllerFor("loadInterstitialAd")) {
        controller->loadInterstitialAd();
    }
}

AdsManager::~AdsManager() = default;

bool AdsManager::init() {
    return true;
}

void AdsManager::addController(AdsController* controller) {
    if (controller == nullptr) {
        return;
    }
    // The key is the type reported at this moment; a later setType() on the controller does not
    // move its entry.
    controllers[controller->getType()] = controller;
    // Kept in step with the map, so it never points at a controller the map released.
    admobController = dynamic_cast<AdmobController*>(getControllerByType(AdsType::Admob));
}

AdsController* AdsManager::getControllerByType(AdsType type) const {
    const auto found = controllers.find(type);
    return found != controllers.end() ? found->second : nullptr;
}

// The operation name is part of the log key, so a missing controller gives one line for each
// operation rather than one in total.
AdmobController* AdsManager::controllerFor(const char* operation) const {
    if (admobController == nullptr) {
        engine::logOnce(std::string("ads-unavailable:") + operation,
                        "Ads are not available: %s ignored", operation);
    }
    return admobController;
}

void AdsManager::showInterstitialAd() {
    if (AdmobController* controller = controllerFor("showInterstitialAd")) {
        controller->showInterstitialAd();
    }
}

void AdsManager::showBannerAd() {
    if (AdmobController* controller = controllerFor("showBannerAd")) {
        controller->showBannerAd(kBannerPosition);
    }
}

bool AdsManager::hasBannerAd() {
    AdmobController* controller = controllerFor("hasBannerAd");
    return controller != nullptr && controller->getHasBannerAd();
}

engine::Size AdsManager::getBannerSize() {
    AdmobController* controller = controllerFor("getBannerSize");
    return controller != nullptr ? controller->getBannerSize() : engine::Size();
}

void AdsManager::showInterstitialAdAppStart() {
    // The constructor's controller starts with the start unit, so this shows an ad until
    // setupInterstitialAdGamescene() changes the unit, and does nothing afterwards.
    AdmobController* controller = controllerFor("showInterstitialAdAppStart");
    if (controller != nullptr &&
        controller->getIntersID() == sorvel::config::kAdmobStartInterstitialUnit) {
        controller->showInterstitialAd();
    }
}

void AdsManager::setupInterstitialAdGamescene() {
    AdmobController* controller = controllerFor("setupInterstitialAdGamescene");
    if (controller != nullptr &&
        controller->getIntersID() != sorvel::config::kAdmobPlayInterstitialUnit) {
        // The new unit is configured before the load is requested. setupAd() also stores its id,
        // which makes the next call fail the test above and skip a second load.
        controller->setupAd(sorvel::config::kAdmobBannerUnit,
                            sorvel::config::kAdmobPlayInterstitialUnit);
        controller->loadInterstitialAd();
    }
}
