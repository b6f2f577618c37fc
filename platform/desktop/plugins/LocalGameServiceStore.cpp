/*
 * Keeps the sign-in flag, the unlocked achievements and the ranked scores in memory and mirrors
 * them to one dictionary file. The public methods here start with load(), which reads the file
 * only the first time, so a change is not saved over data that was never read. A change ends in
 * save(), which rebuilds the whole dictionary from memory. Score lists stay in descending order
 * with at most kScoresKept entries, and submitScore relies on that.
 */
#include "desktop/plugins/LocalGameServiceStore.h"

#include <algorithm>
#include <functional>

#include "engine/Value.h"

namespace desktop {

void LocalGameServiceStore::load() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    const engine::ValueMap root = file_.load();
    if (const engine::Value* signedIn = root.find("signed_in")) {
        signedIn_ = signedIn->asBool();
    }
    if (const engine::Value* unlocked = root.find("achievements")) {
        for (const engine::Value& name : unlocked->asVector()) {
            if (name.isString() && !name.asString().empty()) {
                achievements_.insert(name.asString());
            }
        }
    }
    if (const engine::Value* boards = root.find("leaderboards")) {
        for (const auto& [id, list] : boards->asMap()) {
            // The lookup creates the board even when its list holds no valid score, so
            // leaderboardIds() still reports it.
            std::vector<long>& scores = scores_[id];
            for (const engine::Value& score : list.asVector()) {
                if (score.isInteger()) {
                    scores.push_back(static_cast<long>(score.asInt64()));
                }
            }
            // Whatever the file says, the list stays ranked and ten long.
            std::sort(scores.begin(), scores.end(), std::greater<>());
            if (scores.size() > kScoresKept) {
                scores.resize(kScoresKept);
            }
        }
    }
}

void LocalGameServiceStore::save() {
    engine::ValueMap root;
    root.set("signed_in", signedIn_);
    engine::ValueVector unlocked;
    for (const std::string& name : achievements_) {
        unlocked.emplace_back(name);
    }
    root.set("achievements", std::move(unlocked));
    engine::ValueMap boards;
    for (const auto& [id, scores] : scores_) {
        engine::ValueVector list;
        for (const long score : scores) {
            list.emplace_back(static_cast<std::int64_t>(score));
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

bool LocalGameServiceStore::isUnlocked(const std::string& achievement) {
    load();
    return achievements_.contains(achievement);
}

bool LocalGameServiceStore::unlock(const std::string& achievement) {
    load();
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

const std::set<std::string>& LocalGameServiceStore::unlockedAchievements() {
    load();
    return achievements_;
}

void LocalGameServiceStore::submitScore(const std::string& leaderboardId, long score) {
    load();
    std::vector<long>& scores = scores_[leaderboardId];
    // A full board takes only a score that beats its last one: with 40 in last place, another 40
    // changes nothing and writes nothing, while 41 goes in.
    if (scores.size() >= kScoresKept && score <= scores.back()) {
        return;
    }
    // With descending order, upper_bound finds the first smaller score, so a tie lands after its
    // equals: 50 goes into 90, 50, 30 just before the 30.
    scores.insert(std::upper_bound(scores.begin(), scores.end(), score, std::greater<>()), score);
    if (scores.size() > kScoresKept) {
        scores.resize(kScoresKept);
    }
    save();
}

std::vector<long> LocalGameServiceStore::bestScores(const std::string& leaderboardId) {
    load();
    // Using find rather than the index operator keeps a mere query from adding an empty board that
    // would later be listed and saved.
    const auto found = scores_.find(leaderboardId);
    return found != scores_.end() ? found->second : std::vector<long>{};
}

std::vector<std::string> LocalGameServiceStore::leaderboardIds() {
    load();
    std::vector<std::string> ids;
    for (const auto& [id, scores] : scores_) {
        ids.push_back(id);
    }
    return ids;
}

}  // namespace desktop
