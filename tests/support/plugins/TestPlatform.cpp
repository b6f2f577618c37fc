/*
 * Plays the device: each query is first appended to queries and then answered from a public field,
 * so a test sets the fields beforehand and reads afterwards what was asked and in which order.
 * raise goes the other way and hands a result code to ProtocolPlatform.
 */
#include "support/plugins/TestPlatform.h"

#include <algorithm>

#include "engine/plugin/ProtocolPlatform.h"

namespace sorvel::test {

bool TestPlatform::isRelease() {
    queries.push_back("isRelease");
    return release;
}

bool TestPlatform::isTablet() {
    queries.push_back("isTablet");
    return tablet;
}

bool TestPlatform::isAppInstalled(const std::string& packageName) {
    queries.push_back("isAppInstalled " + packageName);
    // The name must match exactly; with installedApps empty, as by default, no app is installed.
    return std::find(installedApps.begin(), installedApps.end(), packageName) !=
           installedApps.end();
}

bool TestPlatform::isConnected(const std::string& hostName) {
    queries.push_back("isConnected " + hostName);
    // One answer serves all hosts; hostName only shows in the record.
    return connected;
}

int TestPlatform::getVersionCode() {
    queries.push_back("getVersionCode");
    return versionCode;
}

std::string TestPlatform::getVersionName() {
    queries.push_back("getVersionName");
    return versionName;
}

std::string TestPlatform::getSHA1CertFingerprint() {
    queries.push_back("getSHA1CertFingerprint");
    return fingerprint;
}

void TestPlatform::sendFeedback(const std::string& text) {
    queries.push_back("sendFeedback " + text);
}

float TestPlatform::getMainScreenScale() {
    queries.push_back("getMainScreenScale");
    return mainScreenScale;
}

void TestPlatform::raise(int code, const std::string& message) {
    engine::plugin::ProtocolPlatform::notifyResult(code, message);
}

int TestPlatform::count(const std::string& query) const {
    // Compares whole entries, so a query with an argument is counted only when the argument is
    // given too.
    return static_cast<int>(std::count(queries.begin(), queries.end(), query));
}

}  // namespace sorvel::test
