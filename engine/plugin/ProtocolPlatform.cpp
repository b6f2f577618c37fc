/*
 * Answers questions about the device and app by forwarding them to one shared implementation, and
 * passes results back to the platform objects that exist. Each query fetches the implementation
 * through current() and falls back to a fixed default when there is none. Constructors and
 * destructors keep the list of live objects that notifyResult() walks.
 */
#include "engine/plugin/ProtocolPlatform.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"

namespace engine::plugin {
namespace {

struct PlatformRegistry {
    std::shared_ptr<PlatformImplementation> implementation;
    std::vector<ProtocolPlatform*> live;
};

PlatformRegistry& registry() {
    // The first constructor finishes building this before its own object is complete, so even a
    // static platform object can still remove itself at exit.
    static PlatformRegistry instance;
    return instance;
}

// The implementation for one query; logs once when the platform side registered none.
std::shared_ptr<PlatformImplementation> current() {
    // The caller gets its own reference, so replacing the implementation during a query does not
    // destroy the one that is answering.
    std::shared_ptr<PlatformImplementation> implementation = registry().implementation;
    if (!implementation) {
        logOnce("platform-implementation", "No platform implementation; using default answers");
    }
    return implementation;
}

}  // namespace

ProtocolPlatform::ProtocolPlatform() {
    registry().live.push_back(this);
}

ProtocolPlatform::~ProtocolPlatform() {
    std::erase(registry().live, this);
}

// Null is accepted and puts every query back on its default answer.
void ProtocolPlatform::setImplementation(std::shared_ptr<PlatformImplementation> implementation) {
    registry().implementation = std::move(implementation);
}

std::shared_ptr<PlatformImplementation> ProtocolPlatform::getImplementation() {
    return registry().implementation;
}

void ProtocolPlatform::notifyResult(int code, const std::string& message) {
    // A callback may delete platform objects, so each one is looked up again before its call.
    const std::vector<ProtocolPlatform*> targets = registry().live;
    // Walks a snapshot, since callbacks may change the live list; objects created during the
    // notification are not called in this round.
    for (ProtocolPlatform* target : targets) {
        const auto& live = registry().live;
        if (std::find(live.begin(), live.end(), target) == live.end()) {
            continue;
        }
        // A copy, so a callback that replaces itself or deletes its object does not destroy the
        // function that is running.
        const PlatformCallback callback = target->callback_;
        if (callback) {
            callback(code, message);
        }
    }
}

bool ProtocolPlatform::isRelease() {
    const auto implementation = current();
    return implementation && implementation->isRelease();
}

bool ProtocolPlatform::isTablet() {
    const auto implementation = current();
    return implementation && implementation->isTablet();
}

bool ProtocolPlatform::isAppInstalled(const std::string& packageName) {
    const auto implementation = current();
    return implementation && implementation->isAppInstalled(packageName);
}

bool ProtocolPlatform::isConnected(const std::string& hostName) {
    const auto implementation = current();
    return implementation && implementation->isConnected(hostName);
}

int ProtocolPlatform::getVersionCode() {
    const auto implementation = current();
    return implementation ? implementation->getVersionCode() : 0;
}

std::string ProtocolPlatform::getVersionName() {
    const auto implementation = current();
    return implementation ? implementation->getVersionName() : "";
}

std::string ProtocolPlatform::getSHA1CertFingerprint() {
    const auto implementation = current();
    return implementation ? implementation->getSHA1CertFingerprint() : "";
}

void ProtocolPlatform::sendFeedback(const std::string& text) {
    const auto implementation = current();
    if (implementation) {
        implementation->sendFeedback(text);
    }
}

float ProtocolPlatform::getMainScreenScale() {
    const auto implementation = current();
    // Without an implementation the scale is 1, which leaves sizes multiplied by it unchanged.
    return implementation ? implementation->getMainScreenScale() : 1.0f;
}

}  // namespace engine::plugin
