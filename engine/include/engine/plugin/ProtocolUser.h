#pragma once

#include <functional>
#include <string>

#include "engine/plugin/PluginProtocol.h"

namespace engine::plugin {

// Codes of a sign-in service's replies.
enum UserResultCode {
    kLoginSucceed = 0,
    kLoginFailed = 1,
    kLogoutSucceed = 2,
    kLogoutFailed = 3,
};

using UserCallback = std::function<void(int code, const std::string& message)>;

// Generic sign-in plugin, implemented by the platform side. Each request carries its own reply
// callback, called once when the service answers.
class ProtocolUser : public PluginProtocol {
  public:
    virtual void configDeveloperInfo(const StringMap& developerInfo) = 0;
    virtual void login(UserCallback callback) = 0;
    virtual void logout(UserCallback callback) = 0;
    virtual bool isLoggedIn() = 0;
};

}  // namespace engine::plugin
