#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/plugin/PluginParam.h"
#include "plugin/PluginTypes.h"

namespace engine::plugin {
class ProtocolSocial;
class ProtocolUser;
}  // namespace engine::plugin

// The game service behind a small interface: sign-in through a user plugin, leaderboards and
// achievements through a social plugin. Replies only write log lines; the sign-in state lives
// in the user plugin. A controller without plugins does nothing: each operation logs once that
// the service is not available.
class GameServiceController : public engine::Ref {
  public:
    ~GameServiceController() override = default;

    virtual void login();
    virtual bool isLoggedIn();
    virtual void logout();
    // Display operations sign the player in instead when signed out.
    virtual void showLeaderboards();
    virtual void showLeaderboard(const std::string& leaderboardId);
    // Submissions are dropped with a log line when signed out; there is no queue.
    virtual void submitScore(const std::string& leaderboardId, int score);
    // With what backs the score up, for a service that keeps it (see ProtocolSocial).
    virtual void submitScore(const std::string& leaderboardId, int score,
                             const engine::plugin::StringMap& details);
    virtual void showAchievements();
    virtual void submitAchievement(const std::string& achievementId, double percent);
    virtual void resetAchievement();
    // Loads the plugins; true only when both could be loaded.
    virtual bool init() = 0;

  protected:
    GameServiceController() = default;

    // Loads the two plugins and gives each its developer information; true when both loaded.
    bool attachPlugins(quorvane::plugin::UserPluginType userType,
                       quorvane::plugin::SocialPluginType socialType,
                       const engine::plugin::StringMap& userInfo,
                       const engine::plugin::StringMap& socialInfo);

    // True when the plugin is there; otherwise logs once for the operation.
    bool hasUserPlugin(const char* operation) const;
    bool hasSocialPlugin(const char* operation) const;
    // False, after starting a sign-in, when the player is signed out.
    bool signInFirst();
    // False, after the "not logged in" line, when the player is signed out.
    bool checkLoggedInForSubmit();

    engine::plugin::ProtocolUser* userPlugin = nullptr;
    engine::plugin::ProtocolSocial* socialPlugin = nullptr;
};
