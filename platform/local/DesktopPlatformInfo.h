#pragma once

#include "engine/plugin/PlatformImplementation.h"

namespace local {

// Device and build facts on a desktop: a release build when built optimised, never a tablet,
// always connected (a failed request only logs, so there is nothing to gain from probing).
class DesktopPlatformInfo : public engine::plugin::PlatformImplementation {
  public:
    bool isRelease() override;
    bool isTablet() override { return false; }
    bool isAppInstalled(const std::string& packageName) override { return false; }
    bool isConnected(const std::string& hostName) override { return true; }
    int getVersionCode() override;
    std::string getVersionName() override;
    std::string getSHA1CertFingerprint() override { return ""; }
    void sendFeedback(const std::string& text) override;
    float getMainScreenScale() override { return 1.0f; }
};

}  // namespace local
