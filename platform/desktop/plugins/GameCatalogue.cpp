#include "desktop/plugins/GameCatalogue.h"

#include "achievements/Achieve.h"
#include "achievements/Achievement.h"
#include "achievements/LeaderBoard.h"

namespace desktop {

LocalSocialPlugin::Catalogue gameCatalogue() {
    LocalSocialPlugin::Catalogue catalogue;
    catalogue.achievements = [] {
        std::vector<std::string> names;
        for (const Achievement* achievement : Achieve::getInstance()->getAchievements()) {
            names.push_back(achievement->getName());
        }
        return names;
    };
    const char* const titles[] = {"Move mode", "Time mode", "Action mode", "Endless mode"};
    for (int mode = 0; mode < 4; ++mode) {
        catalogue.boards.push_back(
            {LeaderBoard::getinstance()->getLeaderBoardName(mode), titles[mode]});
    }
    return catalogue;
}

}  // namespace desktop
