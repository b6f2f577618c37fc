#include "engine/plugin/ProtocolAds.h"

namespace engine::plugin {

void ProtocolAds::notifyAdsResult(int code, const std::string& message) const {
    // A copy, so a listener that replaces the callback does not destroy the running one.
    const AdsCallback callback = callback_;
    if (callback) {
        callback(code, message);
    }
}

}  // namespace engine::plugin
