#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine::plugin {
class ProtocolPlatform;
}

// The game's one access point to what only the platform knows about the device and the build.
class PlatformAgent : public engine::Ref {
  public:
    static PlatformAgent* getInstance();
    // Destroys the agent so the next getInstance builds a new one. The game never calls it;
    // tests do, to start from a fresh agent.
    static void resetInstance();

    ~PlatformAgent() override;
    virtual bool init();

    bool isRelease();
    bool isTablet();
    bool isAppInstalled(const std::string& packageName);
    // The last known reachability; never asks the platform.
    bool isConnected() const { return connected; }
    int getVersionCode();
    std::string getVersionName();
    std::string getSHA1CertFingerprint();
    void sendFeedback(const std::string& text);
    float getMainScreenScale();

    // 1: the network came up, 2: it went down; other codes say nothing about it.
    void onPlatformCallback(int code, const std::string& message);

  private:
    PlatformAgent() = default;

    bool connected = false;
    engine::plugin::ProtocolPlatform* platform = nullptr;
};
