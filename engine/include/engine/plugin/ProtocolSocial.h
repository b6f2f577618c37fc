#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/plugin/PluginProtocol.h"

namespace engine::plugin {

// Reply of a social request: whether it succeeded (a dialog reports true when dismissed) and
// the service's message.
using SocialCallback = std::function<void(bool ok, const std::string& message)>;

// Generic leaderboards-and-achievements plugin, implemented by the platform side. Each request
// carries its own reply callback, called once when the service answers.
class ProtocolSocial : public PluginProtocol {
  public:
    virtual void configDeveloperInfo(const StringMap& developerInfo) = 0;
    virtual void submitScore(const std::string& leaderboardId, long score,
                             SocialCallback callback) = 0;
    // The same with what backs the score up (e.g. "replay": the game's record as text,
    // "hints": how many hints it took); a service that keeps none of it takes the plain score.
    virtual void submitScoreWithDetails(const std::string& leaderboardId, long score,
                                        const StringMap& details, SocialCallback callback) {
        submitScore(leaderboardId, score, std::move(callback));
    }
    virtual void showLeaderboards(SocialCallback callback) = 0;
    virtual void showLeaderboard(const std::string& leaderboardId, SocialCallback callback) = 0;
    virtual void unlockAchievement(const StringMap& achievementInfo, SocialCallback callback) = 0;
    virtual void showAchievements(SocialCallback callback) = 0;
    virtual void resetAchievements(SocialCallback callback) = 0;
};

}  // namespace engine::plugin
