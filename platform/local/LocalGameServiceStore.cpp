/*
 * Keeps the local service's sign-in state, player name, achievements and ranked scores in memory
 * and mirrors them to one file. The public methods that use this state load it first, and those
 * that change it write the whole of it back through save. Replays live in separate files that the
 * entries name, so submitScore orders its writes around the list: a new replay is written before
 * the list is saved, and a dropped one is removed afterwards. Serials rise with each kept score;
 * they break ties, name the replay files and mark the newest entry.
 */
#include "local/LocalGameServiceStore.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"

namespace local {
namespace {

// Best first; among equal scores the one kept earlier.
bool ranksBefore(const LocalGameServiceStore::Entry& a, const LocalGameServiceStore::Entry& b) {
    // With 500 points under serial 3 and 500 under serial 7, serial 3 ranks first. Sorting and
    // upper_bound both rely on this being a strict order, so two equal entries must compare false
    // either way.
    return a.score != b.score ? a.score > b.score : a.serial < b.serial;
}

// A missing key and a value of another type both read as "", so callers need no checks of their
// own.
std::string text(const engine::ValueMap& map, const char* key) {
    const engine::Value* value = map.find(key);
    return value != nullptr && value->isString() ? value->asString() : "";
}

constexpr const char* kReplayPrefix = "score-";
constexpr const char* kReplaySuffix = ".replay";

// Serial 12 gives "score-12.replay". isReplayName has to accept whatever is built here, or the
// replay could not be found again.
std::string replayName(std::int64_t serial) {
    return kReplayPrefix + std::to_string(serial) + kReplaySuffix;
}

// Only a name this store gives ("score-<digits>.replay"): a name read from the file must not
// lead anywhere outside the replays' folder.
bool isReplayName(const std::string& name) {
    const std::string prefix = kReplayPrefix;
    const std::string suffix = kReplaySuffix;
    // The prefix and suffix take 13 characters, so a name needs at least 14, which leaves room for
    // one digit. The check also keeps the length passed to substr from wrapping below zero.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix)) {
        return false;
    }
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return std::all_of(digits.begin(), digits.end(),
                       [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// An empty name counts as blank too, as all_of holds for no characters. Bytes are compared
// unsigned, so the bytes of non-ASCII UTF-8 letters, all above 127, are not taken for spaces.
bool isBlank(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return c <= ' '; });
}

}  // namespace

// The flag is set before reading, so the file is read once per store object and the state in
// memory counts from then on.
void LocalGameServiceStore::load() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    const engine::ValueMap root = file_.load();
    // When the key is missing or not a boolean, the default stands: signed in.
    if (const engine::Value* signedIn = root.find("signed_in");
        signedIn != nullptr && signedIn->isBool()) {
        signedIn_ = signedIn->asBool();
    }
    playerName_ = text(root, "player_name");
    if (const engine::Value* unlocked = root.find("achievements")) {
        for (const engine::Value& name : unlocked->asVector()) {
            if (name.isString() && !name.asString().empty()) {
                achievements_.insert(name.asString());
            }
        }
    }
    if (const engine::Value* boards = root.find("leaderboards")) {
        for (const auto& [id, list] : boards->asMap()) {
            // This creates the board even when its list turns out empty, so leaderboardIds still
            // names it.
            std::vector<Entry>& entries = scores_[id];
            for (const engine::Value& item : list.asVector()) {
                Entry entry;
                if (item.isInteger()) {
                    // Files from before names and dates hold bare scores.
                    entry.score = static_cast<long>(item.asInt64());
                } else if (item.isMap()) {
                    const engine::ValueMap& fields = item.asMap();
                    const engine::Value* score = fields.find("score");
                    const engine::Value* serial = fields.find("serial");
                    // An entry without a whole-number score cannot be ranked and is left out; the
                    // other fields have fallbacks.
                    if (score == nullptr || !score->isInteger()) {
                        continue;
                    }
                    entry.score = static_cast<long>(score->asInt64());
                    entry.name = text(fields, "name");
                    entry.date = text(fields, "date");
                    // Without a serial an entry counts as the oldest: it goes ahead of equal
                    // scores and is not taken for the newest while another has a serial above 0.
                    entry.serial = serial != nullptr && serial->isInteger() ? serial->asInt64() : 0;
                    // Files from before replays have neither.
                    const std::string replay = text(fields, "replay");
                    // A name that does not fit is dropped but the score stays, listed like one
                    // kept without a replay.
                    entry.replay = isReplayName(replay) ? replay : "";
                    const engine::Value* hints = fields.find("hints");
                    // Negative counts are raised to 0, as submitScore does for new entries.
                    entry.hints =
                        hints != nullptr && hints->isInteger()
                            ? static_cast<int>(std::max<std::int64_t>(0, hints->asInt64()))
                            : 0;
                } else {
                    continue;
                }
                // The same rule as in submitScore: a score of 0 or less has no place on a board.
                if (entry.score > 0) {
                    entries.push_back(entry);
                }
            }
            // Whatever the file says, the list stays ranked and ten long.
            std::stable_sort(entries.begin(), entries.end(), ranksBefore);
            if (entries.size() > kScoresKept) {
                entries.resize(kScoresKept);
            }
            // Numbering goes on from the highest serial kept on any board: with 4, 9 and 7 in the
            // file, the next score gets 10.
            for (const Entry& entry : entries) {
                lastSerial_ = std::max(lastSerial_, entry.serial);
            }
        }
    }
}

// Writes the complete state each time, so it must only run after load; otherwise whatever the file
// held would be missing from what is written.
void LocalGameServiceStore::save() {
    engine::ValueMap root;
    root.set("signed_in", signedIn_);
    // Left out while no name is chosen, so that after the next start hasPlayerName still says the
    // player has not been asked.
    if (!playerName_.empty()) {
        root.set("player_name", playerName_);
    }
    engine::ValueVector unlocked;
    for (const std::string& name : achievements_) {
        unlocked.emplace_back(name);
    }
    root.set("achievements", std::move(unlocked));
    engine::ValueMap boards;
    for (const auto& [id, entries] : scores_) {
        engine::ValueVector list;
        for (const Entry& entry : entries) {
            engine::ValueMap fields;
            fields.set("score", static_cast<std::int64_t>(entry.score));
            fields.set("name", entry.name);
            fields.set("date", entry.date);
            fields.set("serial", entry.serial);
            if (!entry.replay.empty()) {
                fields.set("replay", entry.replay);
            }
            fields.set("hints", static_cast<std::int64_t>(entry.hints));
            list.emplace_back(std::move(fields));
        }
        boards.set(id, std::move(list));
    }
    root.set("leaderboards", std::move(boards));
    file_.save(root);
}

bool LocalGameServiceStore::isSignedIn() {
    load();
    return signedIn_;
}

void LocalGameServiceStore::setSignedIn(bool signedIn) {
    load();
    signedIn_ = signedIn;
    save();
}

std::string LocalGameServiceStore::playerName() {
    load();
    return playerName_.empty() ? defaultName_ : playerName_;
}

bool LocalGameServiceStore::hasPlayerName() {
    load();
    return !playerName_.empty();
}

// The name is kept exactly as given, including spaces around it.
bool LocalGameServiceStore::setPlayerName(const std::string& name) {
    load();
    if (isBlank(name)) {
        return false;
    }
    // Happens only with the first name chosen. A later change leaves old entries under the name
    // they were made with.
    if (playerName_.empty()) {
        // Asked now, after the first score went in under the default: those were theirs.
        for (auto& [id, entries] : scores_) {
            for (Entry& entry : entries) {
                if (entry.name == defaultName_) {
                    entry.name = name;
                }
            }
        }
    }
    playerName_ = name;
    save();
    return true;
}

bool LocalGameServiceStore::isUnlocked(const std::string& achievement) {
    load();
    return achievements_.contains(achievement);
}

bool LocalGameServiceStore::unlock(const std::string& achievement) {
    load();
    // The insertion itself tells whether the name was new, so a repeated unlock costs no write.
    if (!achievements_.insert(achievement).second) {
        return false;
    }
    save();
    return true;
}

void LocalGameServiceStore::resetAchievements() {
    load();
    achievements_.clear();
    save();
}

// Refers to the live set, so a later unlock or reset shows through it.
const std::set<std::string>& LocalGameServiceStore::unlockedAchievements() {
    load();
    return achievements_;
}

bool LocalGameServiceStore::submitScore(const std::string& leaderboardId, long score,
                                        const std::string& date, const std::string& replayText,
                                        int hints) {
    load();
    // A game without a point is no place on a list.
    if (score <= 0) {
        return false;
    }
    std::vector<Entry>& entries = scores_[leaderboardId];
    // On a full board a tie with the last place is refused, as the newcomer would rank behind it:
    // with 200 in tenth place, 200 is turned away and 201 gets in.
    if (entries.size() >= kScoresKept && score <= entries.back().score) {
        return false;
    }
    // The serial is taken only once the score is sure of a place. It is higher than every serial
    // on the boards, so the replay file named after it does not clash with one they still name.
    Entry entry{score, playerName(), date, ++lastSerial_, "", 0};
    // The replay is on disk before the list names it.
    entry.replay = replayText.empty() ? "" : keepReplay(entry.serial, replayText);
    entry.hints = std::max(0, hints);
    // The new entry has the highest serial, so it lands behind equal scores: 300 goes third into
    // 500, 300, 100.
    entries.insert(std::upper_bound(entries.begin(), entries.end(), entry, ranksBefore), entry);
    // Copied out before the list is cut, because their replay files are removed only after the
    // shorter list has been saved.
    std::vector<Entry> dropped;
    if (entries.size() > kScoresKept) {
        dropped.assign(entries.begin() + kScoresKept, entries.end());
        entries.resize(kScoresKept);
    }
    save();
    for (const Entry& gone : dropped) {
        dropReplay(gone);
    }
    return true;
}

std::string LocalGameServiceStore::replayFolder() const {
    const std::string& file = file_.getPath();
    // "saves/game_service.plist" gives "saves/replays", and a bare file name gives "./replays".
    const std::size_t slash = file.rfind('/');
    return (slash == std::string::npos ? std::string(".") : file.substr(0, slash)) + "/replays";
}

std::string LocalGameServiceStore::replayPath(const Entry& entry) const {
    // The name is checked here as well, so reading and deleting replays both stay inside the
    // folder.
    return isReplayName(entry.replay) ? replayFolder() + "/" + entry.replay : "";
}

std::string LocalGameServiceStore::keepReplay(std::int64_t serial, const std::string& replayText) {
    std::error_code error;
    std::filesystem::create_directories(replayFolder(), error);
    const std::string name = replayName(serial);
    // The error code overload reports a failed folder instead of throwing. Either failure costs
    // only the replay: the score is still listed, with an empty replay name.
    if (error || !engine::FileUtils::getInstance()->writeStringToFile(
                     replayText, replayFolder() + "/" + name)) {
        engine::logWarning("LocalGameService: the score's replay could not be kept");
        return "";
    }
    return name;
}

void LocalGameServiceStore::dropReplay(const Entry& entry) {
    const std::string path = replayPath(entry);
    if (!path.empty()) {
        engine::FileUtils::getInstance()->removeFile(path);
    }
}

std::vector<LocalGameServiceStore::Entry> LocalGameServiceStore::entries(
    const std::string& leaderboardId) {
    load();
    // Looked up with find, since operator[] would add an empty board just for being asked about.
    // The caller gets a copy.
    const auto found = scores_.find(leaderboardId);
    return found != scores_.end() ? found->second : std::vector<Entry>{};
}

std::vector<long> LocalGameServiceStore::bestScores(const std::string& leaderboardId) {
    std::vector<long> scores;
    for (const Entry& entry : entries(leaderboardId)) {
        scores.push_back(entry.score);
    }
    return scores;
}

std::vector<std::string> LocalGameServiceStore::leaderboardIds() {
    load();
    std::vector<std::string> ids;
    for (const auto& [id, entries] : scores_) {
        ids.push_back(id);
    }
    return ids;
}

int LocalGameServiceStore::newestIndex(const std::string& leaderboardId) {
    const std::vector<Entry> list = entries(leaderboardId);
    int newest = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Serials 4, 9, 7 give index 1. With equal serials, as in old files where all are 0, the
        // best-ranked entry wins.
        if (newest < 0 || list[i].serial > list[static_cast<std::size_t>(newest)].serial) {
            newest = static_cast<int>(i);
        }
    }
    return newest;
}

}  // namespace local
