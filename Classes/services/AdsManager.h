#pragma once

#include <map>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "services/AdsController.h"

class AdmobController;

// The screens' one entry to ads: a banner on the menu, interstitials at chosen moments, and
// the banner's size so screens can leave room for it. Without an AdMob plugin there is no
// controller; every operation then does nothing (a zero banner size) and logs once.
class AdsManager : public engine::Ref {
  public:
    static AdsManager* getInstance();
    // Destroys the manager so the next getInstance builds a new one. The game never calls it;
    // tests do, to start again from the start interstitial unit.
    static void resetInstance();

    AdsManager();
    ~AdsManager() override;

    // Ignores null; a controller of a type already stored replaces (and releases) the old one.
    virtual void addController(AdsController* controller);
    virtual AdsController* getControllerByType(AdsType type) const;
    virtual bool init();

    void showInterstitialAd();
    // The menu banner, at the bottom (position code 4).
    void showBannerAd();
    bool hasBannerAd();
    engine::Size getBannerSize();

    // Shows the start interstitial while no game screen has been built yet.
    void showInterstitialAdAppStart();
    // Switches to the play interstitial unit once, the first time a game screen is built.
    void setupInterstitialAdGamescene();

  private:
    // The AdMob controller, or null after logging once that `operation` is skipped.
    AdmobController* controllerFor(const char* operation) const;

    AdmobController* admobController = nullptr;
    std::map<AdsType, engine::RefPtr<AdsController>> controllers;
};
