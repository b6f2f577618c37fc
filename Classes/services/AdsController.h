#pragma once

#include <string>

#include "engine/base/Ref.h"

// The ad networks the game can drive; AdMob is the only one it has.
enum class AdsType : int { Admob = 2 };

// One ad network behind the operations the ads manager needs.
class AdsController : public engine::Ref {
  public:
    explicit AdsController(AdsType adsType) : type(adsType) {}
    ~AdsController() override = default;

    virtual void showBannerAd(int position) = 0;
    virtual void hideBannerAd() = 0;
    virtual void showInterstitialAd() = 0;
    virtual void showMoreGames() = 0;
    virtual void onAdsCallback(int code, const std::string& message) = 0;
    virtual AdsType getType() const { return type; }
    virtual void setType(AdsType adsType) { type = adsType; }
    virtual bool init() = 0;

  private:
    AdsType type;
};
