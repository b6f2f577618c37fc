/*
 * Builds what the local game service lists. The boards are read at once, while the achievements go
 * in as two callbacks that ask Achieve anew on each call. A description is found by comparing
 * names, then put together from the readable name and a goal worked out from the first rule.
 */
#include "desktop/plugins/GameCatalogue.h"

#include <cctype>

#include "achievements/Achieve.h"
#include "achievements/Achievement.h"
#include "achievements/LeaderBoard.h"
#include "achievements/Property.h"
#include "achievements/Rule.h"
#include "engine/Log.h"

namespace desktop {
namespace {

// "king_of_move" reads "King of move".
std::string readableName(const std::string& id) {
    std::string name = id;
    for (char& c : name) {
        c = c == '_' ? ' ' : c;
    }
    if (!name.empty()) {
        name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    }
    return name;
}

// What the achievement's first rule asks (its counter reaching a value), from the counter's
// name: "number_of_games_<mode>" counts finished games, "max_score_<mode>" is the best score.
std::string goalOf(const Achievement& achievement) {
    const Rule* rule = achievement.getRules().front();
    // Only a "reaches at least" rule can be put in the words below; for others the empty text
    // tells the caller to show the name alone.
    if (rule == nullptr || rule->getProperty() == nullptr ||
        rule->getActiveType() != Rule::GreaterOrEqual) {
        return "";
    }
    const std::string& counter = rule->getProperty()->getName();
    const int value = rule->getActivationValue();
    const std::string games = "number_of_games_";
    const std::string score = "max_score_";
    // The rest of the counter's name is the mode: "number_of_games_time" with 10 gives "10 games
    // in time mode", and with 1 "1 game in time mode".
    if (counter.starts_with(games)) {
        return engine::formatString("%d game%s in %s mode", value, value == 1 ? "" : "s",
                                    counter.substr(games.size()).c_str());
    }
    if (counter.starts_with(score)) {
        return engine::formatString("score %d in %s mode", value,
                                    counter.substr(score.size()).c_str());
    }
    return "";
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
    catalogue.describeAchievement = [](const std::string& id) {
        for (const Achievement* achievement : Achieve::getInstance()->getAchievements()) {
            if (achievement->getName() == id) {
                const std::string goal = goalOf(*achievement);
                // "king_of_move" with a goal reads "King of move: 10 games in move mode".
                return goal.empty() ? readableName(id) : readableName(id) + ": " + goal;
            }
        }
        // An unknown id comes back unchanged, underscores included.
        return id;
    };
    // The position in this list is the mode number passed to getLeaderBoardName, so the order must
    // follow the modes.
    const char* const titles[] = {"Move mode", "Time mode", "Action mode", "Endless mode"};
    for (int mode = 0; mode < 4; ++mode) {
        catalogue.boards.push_back(
            {LeaderBoard::getinstance()->getLeaderBoardName(mode), titles[mode]});
    }
    return catalogue;
}

}  // namespace desktop
