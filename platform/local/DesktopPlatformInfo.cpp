/*
 * Answers release and version questions from macros set at build time, and hands feedback text to
 * the engine's log.
 */
#include "local/DesktopPlatformInfo.h"

#include "engine/base/Log.h"

namespace local {

bool DesktopPlatformInfo::isRelease() {
    return SORVEL_RELEASE_BUILD != 0;
}

int DesktopPlatformInfo::getVersionCode() {
    return SORVEL_VERSION_CODE;
}

std::string DesktopPlatformInfo::getVersionName() {
    return SORVEL_VERSION_NAME;
}

void DesktopPlatformInfo::sendFeedback(const std::string& text) {
    engine::log("Feedback: %s", text.c_str());
}

}  // namespace local
