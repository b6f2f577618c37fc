#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/StoredDictionary.h"

namespace desktop {

// What the local game service remembers between runs: whether the player is signed in, the
// unlocked achievements and each leaderboard's ten best scores. A property list in the writable
// folder, read on first use and written after every change; a damaged or missing file reads as
// a fresh service. A damaged file is kept as "game_service.plist.damaged" before the first write
// replaces it, and one that cannot be read is never written over (StoredDictionary).
class LocalGameServiceStore {
  public:
    static constexpr const char* kFileName = "game_service.plist";
    static constexpr std::size_t kScoresKept = 10;

    explicit LocalGameServiceStore(std::string path) : file_(std::move(path), "LocalGameService") {}

    bool isSignedIn();
    void setSignedIn(bool signedIn);

    bool isUnlocked(const std::string& achievement);
    // False when it was unlocked already (nothing is written then).
    bool unlock(const std::string& achievement);
    void resetAchievements();
    const std::set<std::string>& unlockedAchievements();

    // Keeps the score when it is among the ten best of its board; the best come first.
    void submitScore(const std::string& leaderboardId, long score);
    std::vector<long> bestScores(const std::string& leaderboardId);
    std::vector<std::string> leaderboardIds();

    const std::string& path() const { return file_.getPath(); }

  private:
    void load();
    void save();

    engine::StoredDictionary file_;
    bool loaded_ = false;
    bool signedIn_ = false;
    std::set<std::string> achievements_;
    std::map<std::string, std::vector<long>> scores_;
};

}  // namespace desktop
