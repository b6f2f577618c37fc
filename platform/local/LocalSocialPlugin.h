#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/plugin/ProtocolSocial.h"
#include "scenes/ServicePages.h"

namespace engine {
class Scene;
}

namespace local {

class LocalGameServiceStore;

// Leaderboards and achievements of the local game service. Submissions are kept in the store
// and answered at once; the show requests open the service's own screen and answer when the
// player closes it.
class LocalSocialPlugin : public engine::plugin::ProtocolSocial {
  public:
    // What the screens list: every achievement the game has (unlocked ones marked), every
    // board with a readable title. Without a catalogue only what was submitted shows.
    struct Board {
        std::string id;
        std::string title;
        GameMode mode = MoveMode;
    };
    struct Catalogue {
        std::function<std::vector<std::string>()> achievements;
        // The text an achievement's line shows (a readable name and what unlocks it); without
        // it, the id.
        std::function<std::string(const std::string& id)> describeAchievement;
        std::vector<Board> boards;
        // The game's achievements with their goals and progress (unlocked or not is the
        // store's to say) and the game's own screens for both lists. Without the screens the
        // service shows its plain list screen.
        std::function<std::vector<AchievementEntry>()> achievementPages;
        std::function<engine::Scene*(std::vector<LeaderboardPage>, GameMode first,
                                     std::function<void()> closed)>
            leaderboardScreen;
        std::function<engine::Scene*(std::vector<AchievementEntry>, std::function<void()> closed)>
            achievementScreen;
        // The game's screen that asks for the player's name, shown once, when the first score
        // goes onto a list.
        std::function<engine::Scene*()> nameScreen;
    };

    LocalSocialPlugin(std::shared_ptr<LocalGameServiceStore> store, Catalogue catalogue)
        : store_(std::move(store)), catalogue_(std::move(catalogue)) {}

    void configDeveloperInfo(const engine::plugin::StringMap& developerInfo) override {}
    void submitScore(const std::string& leaderboardId, long score,
                     engine::plugin::SocialCallback callback) override;
    // Keeps the "replay" and "hints" details with the entry.
    void submitScoreWithDetails(const std::string& leaderboardId, long score,
                                const engine::plugin::StringMap& details,
                                engine::plugin::SocialCallback callback) override;
    void showLeaderboards(engine::plugin::SocialCallback callback) override;
    void showLeaderboard(const std::string& leaderboardId,
                         engine::plugin::SocialCallback callback) override;
    void unlockAchievement(const engine::plugin::StringMap& achievementInfo,
                           engine::plugin::SocialCallback callback) override;
    void showAchievements(engine::plugin::SocialCallback callback) override;
    void resetAchievements(engine::plugin::SocialCallback callback) override;

  private:
    std::vector<LeaderboardPage> pagesOf(const std::vector<std::string>& boards);
    void show(const std::string& title, const std::vector<std::string>& boards,
              engine::plugin::SocialCallback callback);
    std::string titleOf(const std::string& id) const;

    std::shared_ptr<LocalGameServiceStore> store_;
    Catalogue catalogue_;
};

}  // namespace local
