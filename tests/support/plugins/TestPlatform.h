#pragma once

#include <string>
#include <vector>

#include "engine/plugin/PlatformImplementation.h"

namespace sorvel::test {

// The platform side of device queries: answers from its fields, records each query by name
// ("isConnected www.example.org" for queries with an argument).
class TestPlatform : public engine::plugin::PlatformImplementation {
  public:
    bool isRelease() override;
    bool isTablet() override;
    bool isAppInstalled(const std::string& packageName) override;
    bool isConnected(const std::string& hostName) override;
    int getVersionCode() override;
    std::string getVersionName() override;
    std::string getSHA1CertFingerprint() override;
    void sendFeedback(const std::string& text) override;
    float getMainScreenScale() override;

    // Raises a result code to every platform object, as the platform does after a check.
    static void raise(int code, const std::string& message = "");

    int count(const std::string& query) const;

    bool release = false;
    bool tablet = false;
    bool connected = true;
    std::vector<std::string> installedApps;
    int versionCode = 7;
    std::string versionName = "1.0.7";
    std::string fingerprint = "00:11:22";
    float mainScreenScale = 2.0f;
    std::vector<std::string> queries;
};

}  // namespace sorvel::test
