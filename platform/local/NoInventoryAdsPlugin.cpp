#include "local/NoInventoryAdsPlugin.h"

namespace local {

void NoInventoryAdsPlugin::showAds(const engine::plugin::StringMap&, int) {
    notifyAdsResult(kNoFill, "No ad to show.");
}

// Loading, test devices, sliding and the rest have nothing to act on.
void NoInventoryAdsPlugin::invokeFunc(const std::string& method,
                                      const engine::plugin::PluginParams&) {
    if (method == "showInterstitial" || method == "showRewardedAd") {
        notifyAdsResult(kNoFill, "No ad to show.");
    }
}

bool NoInventoryAdsPlugin::invokeBoolFunc(const std::string&, const engine::plugin::PluginParams&) {
    return false;
}

int NoInventoryAdsPlugin::invokeIntFunc(const std::string&, const engine::plugin::PluginParams&) {
    return 0;
}

}  // namespace local
