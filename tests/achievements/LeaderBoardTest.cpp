/*
 * Checks which leaderboard id each game mode gets and what the configured ids look like. The first
 * test asks the LeaderBoard singleton and compares with the ids expected for each mode; the second
 * reads the configured array directly.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "achievements/LeaderBoard.h"
#include "model/GameMode.h"
#include "sorvel/GameConfig.h"

namespace {

TEST(LeaderBoard, EachModeHasItsBoardAndOtherValuesGetTheMoveBoard) {
    LeaderBoard* boards = LeaderBoard::getinstance();
    EXPECT_EQ(LeaderBoard::getinstance(), boards);
    // The ids as configured for each mode by name; four different ones, so an order change
    // shows.
    const struct {
        GameMode mode;
        std::string id;
    } cases[] = {
        {MoveMode, SORVEL_EXPECTED_LEADERBOARD_MOVE},
        {TimeMode, SORVEL_EXPECTED_LEADERBOARD_TIME},
        {ActionMode, SORVEL_EXPECTED_LEADERBOARD_ACTION},
        {EndlessMode, SORVEL_EXPECTED_LEADERBOARD_ENDLESS},
    };
    // If two modes shared an id, swapping them would pass the loop unnoticed, so the set has to
    // end with four entries.
    std::set<std::string> distinct;
    for (const auto& c : cases) {
        EXPECT_EQ(boards->getLeaderBoardName(c.mode), c.id) << c.mode;
        distinct.insert(c.id);
    }
    ASSERT_EQ(distinct.size(), 4u) << "configure the four leaderboards with different ids";
    // None of these matches a mode: they must fall back to the move board.
    for (int other : {-1, 4, 1000}) {
        EXPECT_EQ(boards->getLeaderBoardName(other), SORVEL_EXPECTED_LEADERBOARD_MOVE) << other;
    }
}

TEST(LeaderBoard, IdsAreEighteenLettersOrDigitsSharingTheirFirstSixteen) {
    const std::string first = sorvel::config::kLeaderboards[0];
    for (const std::string id : sorvel::config::kLeaderboards) {
        ASSERT_EQ(id.size(), 18u) << id;
        for (char c : id) {
            // isalnum is undefined for negative values other than EOF, hence the cast from a
            // possibly signed char.
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << id;
        }
        EXPECT_EQ(id.substr(0, 16), first.substr(0, 16));
    }
}

}  // namespace
