#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/io/StoredDictionary.h"

namespace local {

// What the local game service remembers between runs: whether the player is signed in, the
// player's name, the unlocked achievements and each leaderboard's ten best scores with the name
// and date they were made under. A property list in the writable folder, read on first use and
// written after every change; a damaged or missing file reads as a fresh service, and a fresh
// service has its local player signed in (it needs no account), so the first game counts. A
// damaged file is kept as "game_service.plist.damaged" before the first write replaces it, and
// one that cannot be read is never written over (StoredDictionary). Each entry may keep its
// game's replay in a file of its own ("replays/score-<serial>.replay" beside the store).
class LocalGameServiceStore {
  public:
    static constexpr const char* kFileName = "game_service.plist";
    static constexpr std::size_t kScoresKept = 10;

    struct Entry {
        long score = 0;
        std::string name;
        std::string date;
        // Rises with every score kept, so the newest entry of a board is the one with the most.
        std::int64_t serial = 0;
        // The game's replay: a file name in replayFolder(), "" for a score kept without one.
        std::string replay;
        int hints = 0;  // hints the game was played with
    };

    // `defaultName` is the name scores carry until the player picks one.
    explicit LocalGameServiceStore(std::string path, std::string defaultName = "Player")
        : file_(std::move(path), "LocalGameService"), defaultName_(std::move(defaultName)) {}

    bool isSignedIn();
    void setSignedIn(bool signedIn);

    // The name the next score is listed under: the chosen one, else the default.
    std::string playerName();
    // Whether the player has named themselves (or kept the default when asked).
    bool hasPlayerName();
    // Blank names (only spaces) are refused: false, and nothing changes. The first name chosen
    // also goes on the scores kept under the default before.
    bool setPlayerName(const std::string& name);

    bool isUnlocked(const std::string& achievement);
    // False when it was unlocked already (nothing is written then).
    bool unlock(const std::string& achievement);
    void resetAchievements();
    const std::set<std::string>& unlockedAchievements();

    // Keeps the score, under the player's name and the date given, when it is above 0 and among
    // the ten best of its board; true when it was kept.
    // With the game's replay (its text), kept beside the entry while the entry is kept and
    // deleted when the entry drops off its board.
    bool submitScore(const std::string& leaderboardId, long score, const std::string& date = "",
                     const std::string& replayText = "", int hints = 0);
    // Where the entries' replays are kept: "replays" beside the store's file.
    std::string replayFolder() const;
    // The entry's replay file, "" for none.
    std::string replayPath(const Entry& entry) const;
    // The board's entries, the best first (equal scores: the earlier first).
    std::vector<Entry> entries(const std::string& leaderboardId);
    std::vector<long> bestScores(const std::string& leaderboardId);
    std::vector<std::string> leaderboardIds();
    // The index in entries() of the board's most recent entry, or -1 for an empty board.
    int newestIndex(const std::string& leaderboardId);

    const std::string& path() const { return file_.getPath(); }

  private:
    void load();
    void save();
    // Writes the replay for a new entry; its file name, "" when it could not be written.
    std::string keepReplay(std::int64_t serial, const std::string& replayText);
    void dropReplay(const Entry& entry);

    engine::StoredDictionary file_;
    std::string defaultName_;
    bool loaded_ = false;
    bool signedIn_ = true;
    std::string playerName_;
    std::int64_t lastSerial_ = 0;
    std::set<std::string> achievements_;
    std::map<std::string, std::vector<Entry>> scores_;
};

}  // namespace local
