#pragma once

#include <memory>

#include "engine/plugin/ProtocolUser.h"

namespace local {

class LocalGameServiceStore;

// Sign-in of the local game service: always succeeds at once and is remembered between runs.
// It also keeps the "autosigned" key up to date, as a platform's sign-in does, so the game
// signs the player in again at the next start.
class LocalUserPlugin : public engine::plugin::ProtocolUser {
  public:
    explicit LocalUserPlugin(std::shared_ptr<LocalGameServiceStore> store)
        : store_(std::move(store)) {}

    void configDeveloperInfo(const engine::plugin::StringMap& developerInfo) override {}
    void login(engine::plugin::UserCallback callback) override;
    void logout(engine::plugin::UserCallback callback) override;
    bool isLoggedIn() override;

  private:
    void remember(bool signedIn);

    std::shared_ptr<LocalGameServiceStore> store_;
};

}  // namespace local
