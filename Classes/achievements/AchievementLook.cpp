/*
 * Derives display data from an achievement without storing anything: the mode comes from the name
 * of the property its first rule watches, the tier from its index.
 */
#include "achievements/AchievementLook.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "achievements/Achievement.h"
#include "achievements/Property.h"
#include "achievements/Rule.h"
#include "model/GameModeName.h"

namespace achievement_look {
namespace {

// Five to a mode.
constexpr int kTiers = 5;

}  // namespace

std::string titleOf(const std::string& name) {
    std::string title = name;
    std::replace(title.begin(), title.end(), '_', ' ');
    if (!title.empty()) {
        // toupper is undefined for negative char values, hence the cast to unsigned char first.
        title.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(title.front())));
    }
    return title;
}

GameMode modeOf(const Achievement& achievement) {
    const Rule* rule = achievement.getRules().empty() ? nullptr : achievement.getRules().front();
    if (rule == nullptr || rule->getProperty() == nullptr) {
        return MoveMode;
    }
    const std::string& counter = rule->getProperty()->getName();
    for (GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
        // The mode is the counter's suffix: "max_score_time" ends in "_time", so it belongs to
        // TimeMode.
        if (counter.ends_with(std::string("_") + gameModeName(mode))) {
            return mode;
        }
    }
    return MoveMode;
}

int tierOf(const Achievement& achievement) {
    // Index 6 gives 6 % 5 + 1 = 2; a negative index counts as 0, tier 1.
    return std::max(0, achievement.getindex()) % kTiers + 1;
}

std::string medalImage(GameMode mode, int tier, bool unlocked) {
    // Tiers outside 1 to 5 use the nearest medal.
    const std::string look = unlocked ? "" : "_locked";
    return std::string("medal_") + gameModeName(mode) + "_" +
           std::to_string(std::clamp(tier, 1, kTiers)) + look + ".png";
}

}  // namespace achievement_look
