/*
 * Keeps logins and logouts in separate queues, so they can be answered in either order. The
 * loggedIn flag changes with a successful reply, not with the request.
 */
#include "support/plugins/TestUserPlugin.h"

namespace sorvel::test {

void TestUserPlugin::configDeveloperInfo(const engine::plugin::StringMap& info) {
    record("configDeveloperInfo", {info});
    developerInfo = info;
}

void TestUserPlugin::login(engine::plugin::UserCallback callback) {
    record("login");
    logins_.push_back(std::move(callback));
}

void TestUserPlugin::logout(engine::plugin::UserCallback callback) {
    record("logout");
    logouts_.push_back(std::move(callback));
}

bool TestUserPlugin::isLoggedIn() {
    record("isLoggedIn");
    return loggedIn;
}

bool TestUserPlugin::replyLogin(int code, const std::string& message) {
    if (code == engine::plugin::kLoginSucceed) {
        // Set before the callback runs, so isLoggedIn is already true inside it. The flag changes
        // even when no login waits and the result is false.
        loggedIn = true;
    }
    return replyOldest(logins_, code, message);
}

bool TestUserPlugin::replyLogout(int code, const std::string& message) {
    if (code == engine::plugin::kLogoutSucceed) {
        loggedIn = false;
    }
    return replyOldest(logouts_, code, message);
}

}  // namespace sorvel::test
