/*
 * Builds the catalogue through which the local game service learns what the game offers:
 * achievement names and descriptions, leaderboards and screens. The achievement callbacks ask
 * Achieve each time they are called, so they show its current list and counters, while the
 * leaderboard names are read once, when gameCatalogue runs. Wording for a plain list comes from
 * goalOf, and full entries with progress come from pageEntryOf; both work from an achievement's
 * first rule.
 */
#include "local/GameCatalogue.h"

#include <algorithm>

#include "achievements/Achieve.h"
#include "achievements/Achievement.h"
#include "achievements/AchievementLook.h"
#include "achievements/LeaderBoard.h"
#include "achievements/Property.h"
#include "achievements/Rule.h"
#include "engine/base/Log.h"
#include "engine/text/Translator.h"
#include "scenes/AchievementsLayer.h"
#include "scenes/HighScoresLayer.h"
#include "scenes/NameLayer.h"

namespace local {
namespace {

// What the achievement's first rule asks (its counter reaching a value), from the counter's
// name: "number_of_games_<mode>" counts finished games, "max_score_<mode>" is the best score.
std::string goalOf(const Achievement& achievement) {
    const Rule* rule = achievement.getRules().front();
    // Only a rule that waits for a counter to reach a value has a sentence here. The empty result
    // tells describeAchievement to show the title alone.
    if (rule == nullptr || rule->getProperty() == nullptr ||
        rule->getActiveType() != Rule::GreaterOrEqual) {
        return "";
    }
    const std::string& counter = rule->getProperty()->getName();
    const int value = rule->getActivationValue();
    const std::string games = "number_of_games_";
    const std::string score = "max_score_";
    // The mode's word ("move") and the sentence around it come from the catalogue.
    if (counter.starts_with(games)) {
        // Cutting the prefix off leaves the mode's word: "number_of_games_move" gives "move",
        // which is then translated.
        const std::string mode = engine::translate(counter.substr(games.size()));
        const std::string sentence =
            engine::translate(value == 1 ? "%d game in %s mode" : "%d games in %s mode");
        // The arguments are the number and then the mode, so a translated sentence has to take
        // them in that order.
        return engine::formatString(sentence.c_str(), value, mode.c_str());
    }
    if (counter.starts_with(score)) {
        const std::string mode = engine::translate(counter.substr(score.size()));
        const std::string sentence = engine::translate("score %d in %s mode");
        return engine::formatString(sentence.c_str(), value, mode.c_str());
    }
    return "";
}

// An achievement as its screen lists it.
AchievementEntry pageEntryOf(const Achievement& achievement) {
    // Title, mode and tier are filled in first, so an achievement without a usable rule still gets
    // an entry, with the default target and progress.
    AchievementEntry entry;
    entry.title = engine::translate(achievement_look::titleOf(achievement.getName()));
    entry.mode = achievement_look::modeOf(achievement);
    entry.tier = achievement_look::tierOf(achievement);
    const Rule* rule = achievement.getRules().empty() ? nullptr : achievement.getRules().front();
    if (rule == nullptr || rule->getProperty() == nullptr) {
        return entry;
    }
    const std::string& counter = rule->getProperty()->getName();
    // At least 1, which also keeps the clamp below valid, as its upper bound must not lie under
    // its lower one.
    const int target = std::max(1, rule->getActivationValue());
    const bool games = counter.starts_with("number_of_games_");
    // The word after the last underscore: "max_score_time" gives "time". A name without an
    // underscore is taken whole, because npos + 1 wraps round to 0.
    const std::string mode = engine::translate(counter.substr(counter.rfind('_') + 1));
    entry.target = target;
    // A counter may run past its goal: 37 against a target of 25 shows as 25, and a negative value
    // as 0.
    entry.progress = std::clamp(rule->getProperty()->getValue(), 0, target);
    // Every counter that does not count games is worded as points, here and in the goal below.
    entry.unit = games ? (target == 1 ? "game" : "games") : "points";
    const std::string goal =
        engine::translate(games ? (target == 1 ? "Finish %d %s game" : "Finish %d %s games")
                                : "Score %d in one %s game");
    entry.goal = engine::formatString(goal.c_str(), target, mode.c_str());
    return entry;
}

}  // namespace

LocalSocialPlugin::Catalogue gameCatalogue() {
    LocalSocialPlugin::Catalogue catalogue;
    catalogue.achievements = [] {
        std::vector<std::string> names;
        for (const Achievement* achievement : Achieve::getInstance()->getAchievements()) {
            names.push_back(achievement->getName());
        }
        return names;
    };
    // Gives "title: goal", or just the title when goalOf has no sentence. An id the game does not
    // list comes back unchanged, so the list still has something to show for it.
    catalogue.describeAchievement = [](const std::string& id) {
        for (const Achievement* achievement : Achieve::getInstance()->getAchievements()) {
            if (achievement->getName() == id) {
                const std::string goal = goalOf(*achievement);
                const std::string title = engine::translate(achievement_look::titleOf(id));
                return goal.empty() ? title : title + ": " + goal;
            }
        }
        return id;
    };
    // Must list the achievements in the same order as the names callback above: LocalSocialPlugin
    // pairs the two by index to mark what is unlocked.
    catalogue.achievementPages = [] {
        std::vector<AchievementEntry> entries;
        for (const Achievement* achievement : Achieve::getInstance()->getAchievements()) {
            entries.push_back(pageEntryOf(*achievement));
        }
        return entries;
    };
    const char* const titles[] = {"Move mode", "Time mode", "Action mode", "Endless mode"};
    // The index picks the board's name, its title and its GameMode together, so the order of the
    // titles has to follow the enum's values.
    for (int mode = 0; mode < 4; ++mode) {
        catalogue.boards.push_back({LeaderBoard::getinstance()->getLeaderBoardName(mode),
                                    titles[mode], static_cast<GameMode>(mode)});
    }
    catalogue.leaderboardScreen = [](std::vector<LeaderboardPage> pages, GameMode first,
                                     std::function<void()> closed) {
        return HighScoresLayer::scene(std::move(pages), first, std::move(closed));
    };
    catalogue.achievementScreen = [](std::vector<AchievementEntry> entries,
                                     std::function<void()> closed) {
        // The achievements open on the move mode's page; unlike the leaderboards, the caller has
        // no say in it.
        return AchievementsLayer::scene(std::move(entries), MoveMode, std::move(closed));
    };
    catalogue.nameScreen = [] { return NameLayer::scene(); };
    return catalogue;
}

}  // namespace local
