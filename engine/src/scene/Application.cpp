/*
 * Keeps the application pointer, the platform and the GL context attributes in file-level
 * variables, so there is one of each whichever object is used. Opening an address is handed to the
 * platform and fails until setPlatform has been given one.
 */
#include "engine/scene/Application.h"

#include "engine/base/Log.h"
#include "engine/scene/Platform.h"

namespace engine {
namespace {
Application* instance = nullptr;
Platform* platform = nullptr;
GLContextAttrs contextAttrs;
}  // namespace

Application::Application() {
    if (instance != nullptr) {
        logWarning("Application: a second application replaces the first");
    }
    instance = this;
}

// Clears the pointer only when it still names this object, so destroying an application that was
// replaced leaves the newer one registered.
Application::~Application() {
    if (instance == this) {
        instance = nullptr;
    }
}

Application* Application::getInstance() {
    return instance;
}

bool Application::openURL(const std::string& url) {
    if (url.empty()) {
        logError("Application::openURL: empty address");
        return false;
    }
    if (platform == nullptr) {
        logError("Application::openURL: no platform to open %s", url.c_str());
        return false;
    }
    return platform->openURL(url);
}

void Application::setPlatform(Platform* value) {
    platform = value;
}

Platform* Application::getPlatform() {
    return platform;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs = attrs;
}

const GLContextAttrs& Application::getGLContextAttrs() {
    return contextAttrs;
}

}  // namespace engine
