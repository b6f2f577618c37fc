#pragma once

#include <functional>
#include <string>

#include "engine/plugin/PluginProtocol.h"

namespace engine::plugin {

// Result of an ads request as the platform reports it: a code whose meaning belongs to the ad
// network's plugin (0 is "ad received") and a message.
using AdsCallback = std::function<void(int code, const std::string& message)>;

// Generic ads plugin. The platform side implements the three operations and reports results
// through notifyAdsResult; positions and the keys of the maps are the ad network's business.
class ProtocolAds : public PluginProtocol {
  public:
    virtual void configDeveloperInfo(const StringMap& developerInfo) = 0;
    virtual void showAds(const StringMap& adsInfo, int position) = 0;
    virtual void hideAds(const StringMap& adsInfo) = 0;

    void setCallback(AdsCallback callback) { callback_ = std::move(callback); }
    const AdsCallback& getCallback() const { return callback_; }

    // Platform side: hands a result to whoever listens; nothing happens without a listener.
    void notifyAdsResult(int code, const std::string& message) const;

  private:
    AdsCallback callback_;
};

}  // namespace engine::plugin
