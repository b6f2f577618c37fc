#pragma once

#include <string>

namespace engine::plugin {

// What the platform side knows about the device and the build. Desktop and tests register one
// with ProtocolPlatform::setImplementation; results of background checks go back through
// ProtocolPlatform::notifyResult.
class PlatformImplementation {
  public:
    virtual ~PlatformImplementation() = default;

    virtual bool isRelease() = 0;
    virtual bool isTablet() = 0;
    virtual bool isAppInstalled(const std::string& packageName) = 0;
    virtual bool isConnected(const std::string& hostName) = 0;
    virtual int getVersionCode() = 0;
    virtual std::string getVersionName() = 0;
    virtual std::string getSHA1CertFingerprint() = 0;
    virtual void sendFeedback(const std::string& text) = 0;
    virtual float getMainScreenScale() = 0;
};

}  // namespace engine::plugin
