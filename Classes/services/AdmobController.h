#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "services/AdsController.h"

namespace quorvane::plugin::ads {
class AdmobProtocolAds;
}

// Drives the AdMob plugin: the menu banner and the interstitials.
class AdmobController : public AdsController {
  public:
    // Null when the AdMob plugin cannot be loaded.
    static AdmobController* create();

    AdmobController() : AdsController(AdsType::Admob) {}
    ~AdmobController() override;

    void showBannerAd(int position) override;
    void hideBannerAd() override;
    void showInterstitialAd() override;
    void showMoreGames() override;
    void onAdsCallback(int code, const std::string& message) override;
    bool init() override;
    virtual bool getHasBannerAd() const { return hasBannerAd; }
    virtual std::string getIntersID() const { return intersID; }

    // Configures both ad units and remembers the interstitial one.
    void setupAd(const std::string& bannerId, const std::string& interstitialId);
    void loadInterstitialAd();
    bool hasInterstitialAd();
    // The banner's size in design units.
    engine::Size getBannerSize();

  private:
    bool hasBannerAd = false;
    std::string intersID;
    quorvane::plugin::ads::AdmobProtocolAds* adsPlugin = nullptr;
};
