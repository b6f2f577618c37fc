#include <gtest/gtest.h>

#include <cctype>

#include "achievements/LeaderBoard.h"
#include "model/GameMode.h"
#include "sorvel/GameConfig.h"

namespace {

TEST(LeaderBoard, EachModeHasItsBoardAndOtherValuesGetTheMoveBoard) {
    LeaderBoard* boards = LeaderBoard::getinstance();
    EXPECT_EQ(LeaderBoard::getinstance(), boards);
    const auto& ids = sorvel::config::kLeaderboards;
    EXPECT_EQ(boards->getLeaderBoardName(MoveMode), ids[0]);
    EXPECT_EQ(boards->getLeaderBoardName(TimeMode), ids[1]);
    EXPECT_EQ(boards->getLeaderBoardName(ActionMode), ids[2]);
    EXPECT_EQ(boards->getLeaderBoardName(EndlessMode), ids[3]);
    for (int other : {-1, 4, 1000}) {
        EXPECT_EQ(boards->getLeaderBoardName(other), ids[0]) << other;
    }
}

TEST(LeaderBoard, IdsAreEighteenLettersOrDigitsSharingTheirFirstSixteen) {
    const std::string first = sorvel::config::kLeaderboards[0];
    for (const std::string id : sorvel::config::kLeaderboards) {
        ASSERT_EQ(id.size(), 18u) << id;
        for (char c : id) {
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << id;
        }
        EXPECT_EQ(id.substr(0, 16), first.substr(0, 16));
    }
}

}  // namespace
