#pragma once

#include "engine/plugin/ProtocolAds.h"
#include "plugin/ads/AdmobProtocolAds.h"
#include "support/plugins/RecordingPlugin.h"

namespace sorvel::test {

// An ads plugin that records its three operations as "configDeveloperInfo" (map),
// "showAds" (map, position) and "hideAds" (map). Results are raised by the test with
// notifyAdsResult.
template <class Protocol>
class RecordingAdsPlugin : public RecordingPlugin<Protocol> {
  public:
    void configDeveloperInfo(const engine::plugin::StringMap& info) override {
        this->record("configDeveloperInfo", {info});
    }
    void showAds(const engine::plugin::StringMap& info, int position) override {
        this->record("showAds", {info, position});
    }
    void hideAds(const engine::plugin::StringMap& info) override {
        this->record("hideAds", {info});
    }
};

// A plain ads plugin of the engine's protocol.
using TestAdsPlugin = RecordingAdsPlugin<engine::plugin::ProtocolAds>;
// The AdMob plugin the game loads as "AdsAdmob".
using TestAdmobPlugin = RecordingAdsPlugin<quorvane::plugin::ads::AdmobProtocolAds>;

}  // namespace sorvel::test
