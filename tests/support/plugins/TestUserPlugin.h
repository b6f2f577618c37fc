#pragma once

#include <deque>

#include "engine/plugin/ProtocolUser.h"
#include "support/plugins/RecordingPlugin.h"

namespace sorvel::test {

// A sign-in plugin. Requests wait until the test replies for the service; a successful login
// reply signs the player in, a successful logout reply signs them out.
class TestUserPlugin : public RecordingPlugin<engine::plugin::ProtocolUser> {
  public:
    void configDeveloperInfo(const engine::plugin::StringMap& info) override;
    void login(engine::plugin::UserCallback callback) override;
    void logout(engine::plugin::UserCallback callback) override;
    bool isLoggedIn() override;

    // Answers the oldest waiting login or logout; false when none waits.
    bool replyLogin(int code, const std::string& message = "");
    bool replyLogout(int code, const std::string& message = "");
    std::size_t waitingLogins() const { return logins_.size(); }

    bool loggedIn = false;
    engine::plugin::StringMap developerInfo;

  private:
    std::deque<engine::plugin::UserCallback> logins_;
    std::deque<engine::plugin::UserCallback> logouts_;
};

}  // namespace sorvel::test
