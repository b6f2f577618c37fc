#pragma once

#include <deque>

#include "engine/plugin/ProtocolSocial.h"
#include "support/plugins/RecordingPlugin.h"

namespace sorvel::test {

// A leaderboards-and-achievements plugin. Every request is recorded under its operation name
// with its arguments (scores as int) and waits for the test to reply, oldest first.
class TestSocialPlugin : public RecordingPlugin<engine::plugin::ProtocolSocial> {
  public:
    void configDeveloperInfo(const engine::plugin::StringMap& info) override;
    void submitScore(const std::string& leaderboardId, long score,
                     engine::plugin::SocialCallback callback) override;
    void showLeaderboards(engine::plugin::SocialCallback callback) override;
    void showLeaderboard(const std::string& leaderboardId,
                         engine::plugin::SocialCallback callback) override;
    void unlockAchievement(const engine::plugin::StringMap& info,
                           engine::plugin::SocialCallback callback) override;
    void showAchievements(engine::plugin::SocialCallback callback) override;
    void resetAchievements(engine::plugin::SocialCallback callback) override;

    // Answers the oldest waiting request (a dismissal for dialogs); false when none waits.
    bool reply(bool ok, const std::string& message = "");
    std::size_t waitingReplies() const { return waiting_.size(); }

    engine::plugin::StringMap developerInfo;

  private:
    void wait(engine::plugin::SocialCallback callback) { waiting_.push_back(std::move(callback)); }

    std::deque<engine::plugin::SocialCallback> waiting_;
};

}  // namespace sorvel::test
