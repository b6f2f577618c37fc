/*
 * Builds the catalogue that tells the local social plugin which achievements exist, how to
 * describe one and which leaderboards there are. The two achievement entries are lambdas that ask
 * the Achieve singleton on every call, while the boards are read once, when the catalogue is
 * built. A description joins a readable form of the id with a goal derived from the achievement's
 * first rule, and both parts go through the translator.
 */
#include "desktop/plugins/GameCatalogue.h"

#include <cctype>

#include "achievements/Achieve.h"
#include "achievements/Achievement.h"
#include "achievements/LeaderBoard.h"
#include "achievements/Property.h"
#include "achievements/Rule.h"
#include "engine/Log.h"
#include "engine/Translator.h"

namespace desktop {
namespace {

// "king_of_move" reads "King of move" (in English; the player's language has its own name).
std::string readableName(const std::string& id) {
    std::string name = id;
    for (char& c : name) {
        c = c == '_' ? ' ' : c;
    }
    // front() on an empty string is undefined, so an empty id skips this step. The cast to
    // unsigned char keeps a negative char out of toupper.
    if (!name.empty()) {
        name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    }
    return engine::translate(name);
}

// What the achievement's first rule asks (its counter reaching a value), from the counter's
// name: "number_of_games_<mode>" counts finished games, "max_score_<mode>" is the best score.
std::string goalOf(const Achievement& achievement) {
    const Rule* rule = achievement.getRules().front();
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
        // For the counter "number_of_games_move" and the value 5, the mode is "move" and the
        // untranslated result is "5 games in move mode".
        const std::string mode = engine::translate(counter.substr(games.size()));
        const std::string sentence =
            engine::translate(value == 1 ? "%d game in %s mode" : "%d games in %s mode");
        return engine::formatString(sentence.c_str(), value, mode.c_str());
    }
    if (counter.starts_with(score)) {
        const std::string mode = engine::translate(counter.substr(score.size()));
        const std::string sentence = engine::translate("score %d in %s mode");
        return engine::formatString(sentence.c_str(), value, mode.c_str());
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
                return goal.empty() ? readableName(id) : readableName(id) + ": " + goal;
            }
        }
        // An id that no achievement carries comes back unchanged, neither capitalised nor
        // translated.
        return id;
    };
    // The position of a title is the mode number given to getLeaderBoardName, so reordering this
    // array would put titles on the wrong boards.
    const char* const titles[] = {"Move mode", "Time mode", "Action mode", "Endless mode"};
    for (int mode = 0; mode < 4; ++mode) {
        catalogue.boards.push_back(
            {LeaderBoard::getinstance()->getLeaderBoardName(mode), titles[mode]});
    }
    return catalogue;
}

}  // namespace desktop
