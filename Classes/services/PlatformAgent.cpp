/*
 * Forwards questions about the device and the build to one platform object, which the agent
 * creates in init and deletes itself. Reachability takes another path: init asks once, and the
 * callback registered there keeps the cached flag current. The shared agent lives on the single
 * reference it is born with, which resetInstance releases.
 */
#include "services/PlatformAgent.h"

#include <new>

#include "engine/plugin/ProtocolPlatform.h"
#include "sorvel/GameConfig.h"

namespace {

PlatformAgent* gInstance = nullptr;

}  // namespace

PlatformAgent* PlatformAgent::getInstance() {
    if (gInstance == nullptr) {
        gInstance = new (std::nothrow) PlatformAgent();
        if (gInstance != nullptr) {
            // The result can be ignored: an agent whose platform object could not be created still
            // answers, with the defaults below.
            gInstance->init();
        }
    }
    return gInstance;
}

void PlatformAgent::resetInstance() {
    if (gInstance != nullptr) {
        gInstance->release();
        gInstance = nullptr;
    }
}

PlatformAgent::~PlatformAgent() {
    delete platform;
}

bool PlatformAgent::init() {
    // A repeated init keeps the existing object and just renews the callback and the flag.
    if (platform == nullptr) {
        platform = new (std::nothrow) engine::plugin::ProtocolPlatform();
    }
    if (platform == nullptr) {
        return false;
    }
    // The plain this is captured by an object that the agent deletes in its own destructor.
    platform->setResultCallback(
        [this](int code, const std::string& message) { onPlatformCallback(code, message); });
    connected = platform->isConnected(sorvel::config::kConnectivityHost);
    return true;
}

void PlatformAgent::onPlatformCallback(int code, const std::string&) {
    if (code == engine::plugin::kPlatformConnected) {
        connected = true;
    } else if (code == engine::plugin::kPlatformDisconnected) {
        connected = false;
    }
}

// Without a platform object (out of memory at start) the answers are the platform layer's own
// defaults for an unknown device.
bool PlatformAgent::isRelease() {
    return platform != nullptr && platform->isRelease();
}

bool PlatformAgent::isTablet() {
    return platform != nullptr && platform->isTablet();
}

bool PlatformAgent::isAppInstalled(const std::string& packageName) {
    return platform != nullptr && platform->isAppInstalled(packageName);
}

int PlatformAgent::getVersionCode() {
    return platform != nullptr ? platform->getVersionCode() : 0;
}

std::string PlatformAgent::getVersionName() {
    return platform != nullptr ? platform->getVersionName() : "";
}

std::string PlatformAgent::getSHA1CertFingerprint() {
    return platform != nullptr ? platform->getSHA1CertFingerprint() : "";
}

void PlatformAgent::sendFeedback(const std::string& text) {
    if (platform != nullptr) {
        platform->sendFeedback(text);
    }
}

float PlatformAgent::getMainScreenScale() {
    // 1.0 is the neutral factor: sizes multiplied or divided by it stay as they are.
    return platform != nullptr ? platform->getMainScreenScale() : 1.0f;
}
