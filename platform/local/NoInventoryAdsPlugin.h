#pragma once

#include "plugin/ads/AdmobProtocolAds.h"

namespace local {

// The desktop shows no ads. This plugin stands where the AdMob plugin would and answers like a
// device that never gets an ad: banners are 0 x 0 pixels, no interstitial is ever ready, and a
// request to show one reports "no fill", so the screens close the banner gap.
class NoInventoryAdsPlugin : public quorvane::plugin::ads::AdmobProtocolAds {
  public:
    // The ad network's code for a request that found no ad.
    static constexpr int kNoFill = 3;

    void configDeveloperInfo(const engine::plugin::StringMap& developerInfo) override {}
    void showAds(const engine::plugin::StringMap& adsInfo, int position) override;
    void hideAds(const engine::plugin::StringMap& adsInfo) override {}

  protected:
    void invokeFunc(const std::string& method, const engine::plugin::PluginParams& params) override;
    bool invokeBoolFunc(const std::string& method,
                        const engine::plugin::PluginParams& params) override;
    int invokeIntFunc(const std::string& method,
                      const engine::plugin::PluginParams& params) override;
};

}  // namespace local
