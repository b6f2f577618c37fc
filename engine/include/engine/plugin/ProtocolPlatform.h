#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/plugin/PlatformImplementation.h"

namespace engine::plugin {

// Result codes the platform raises about the device; 1 and 2 report the network as reachable
// and unreachable.
enum PlatformResultCode {
    kPlatformConnected = 1,
    kPlatformDisconnected = 2,
};

using PlatformCallback = std::function<void(int code, const std::string& message)>;

// Device and build queries. The game creates this object itself; every query is answered by
// the platform implementation registered at the time of the call. Without one the answers are
// those of an unknown, offline, non-release phone build: false, 0, "" and a scale of 1.
class ProtocolPlatform {
  public:
    ProtocolPlatform();
    ~ProtocolPlatform();
    ProtocolPlatform(const ProtocolPlatform&) = delete;
    ProtocolPlatform& operator=(const ProtocolPlatform&) = delete;

    // Platform side. Null removes the implementation.
    static void setImplementation(std::shared_ptr<PlatformImplementation> implementation);
    static std::shared_ptr<PlatformImplementation> getImplementation();
    // Platform side: hands a result to the callback of every live platform object.
    static void notifyResult(int code, const std::string& message);

    bool isRelease();
    bool isTablet();
    bool isAppInstalled(const std::string& packageName);
    bool isConnected(const std::string& hostName);
    int getVersionCode();
    std::string getVersionName();
    std::string getSHA1CertFingerprint();
    void sendFeedback(const std::string& text);
    float getMainScreenScale();

    void setResultCallback(PlatformCallback callback) { callback_ = std::move(callback); }

  private:
    PlatformCallback callback_;
};

}  // namespace engine::plugin
