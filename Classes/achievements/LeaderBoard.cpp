/*
 * Uses the mode number as an index into the configured boards, so their order must match the mode
 * values; -1 gets entry 0.
 */
#include "achievements/LeaderBoard.h"

#include "sorvel/GameConfig.h"

LeaderBoard* LeaderBoard::getinstance() {
    static LeaderBoard instance;
    return &instance;
}

std::string LeaderBoard::getLeaderBoardName(int mode) const {
    const auto& boards = sorvel::config::kLeaderboards;
    if (mode < 0 || static_cast<std::size_t>(mode) >= boards.size()) {
        return boards[0];
    }
    return boards[static_cast<std::size_t>(mode)];
}
