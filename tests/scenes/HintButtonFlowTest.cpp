#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/Hint.h"
#include "scenes/ResultSummary.h"
#include "scenes/ScreenFlowFixture.h"
#include "sprites/HintMarkerSprite.h"

// The hint button on the game screen: it selects the hinted ball (which hops) and marks its
// target cell, the game counts each hint and keeps the count through a resume, and the result
// screen's line of what the game did says how many were used.
namespace {

class HintButtonFlowTest : public sorvel::test::ScreenFlowFixture {
  protected:
    // The marker on the board, checked to stand on the cell it names.
    HintMarkerSprite* marker(BoardSprite* board) {
        HintMarkerSprite* shown = HintMarkerSprite::shownOn(board->getSpriteBoard());
        if (shown != nullptr) {
            const engine::Point at = board->convertCellToPoint(shown->getCell());
            EXPECT_FLOAT_EQ(shown->getPositionX(), at.x);
            EXPECT_FLOAT_EQ(shown->getPositionY(), at.y);
            EXPECT_TRUE(shown->isVisible());
        }
        return shown;
    }

    std::string statsLine() { return textOf(find(result_summary::kStatsLabel)); }
};

TEST_F(HintButtonFlowTest, ShowsTheMoveCountsEachHintOnceAndTheCountOutlivesAResume) {
    ASSERT_NE(toMenu(), nullptr);
    GameLayer* layer = playMode(EndlessMode);
    ASSERT_NE(layer, nullptr);
    BoardSprite* board = layer->getBoard();
    const std::optional<HintMove> expected = findHint(*layer->getGame());
    ASSERT_TRUE(expected.has_value());

    ASSERT_TRUE(tap("buttonHint"));
    runFrames(2);
    ASSERT_NE(board->getSelectedBall(), nullptr);
    EXPECT_EQ(board->getSelectedBall(), board->getBall(expected->from));
    ASSERT_NE(marker(board), nullptr);
    EXPECT_EQ(marker(board)->getCell(), expected->to);
    EXPECT_EQ(layer->getGame()->getHintCount(), 1);
    // The same hint asked for again is no second hint.
    ASSERT_TRUE(tap("buttonHint"));
    runFrames(2);
    EXPECT_EQ(layer->getGame()->getHintCount(), 1);
    ASSERT_NE(marker(board), nullptr);

    // Played as shown: the marker goes with the move.
    tapAt(worldOf(board, expected->to));
    advance(2.0);
    EXPECT_EQ(marker(board), nullptr);
    EXPECT_TRUE(layer->getGame()->isEmpty(expected->from));
    ASSERT_TRUE(tap("buttonHint"));
    runFrames(2);
    EXPECT_EQ(layer->getGame()->getHintCount(), 2);
    // The player picks another ball: that hint is over.
    const Cell hinted = marker(board) != nullptr ? marker(board)->getCell() : Cell();
    for (int row = 0; row < Game::kBoardSize; ++row) {
        for (int column = 0; column < Game::kBoardSize; ++column) {
            BallSprite* other = board->getBall(Cell(row, column));
            if (other != nullptr && other != board->getSelectedBall()) {
                board->select(other);
                row = Game::kBoardSize;
                break;
            }
        }
    }
    EXPECT_EQ(marker(board), nullptr) << "still marking " << hinted.row << "," << hinted.column;

    // Through the pause dialog to the menu and back: the automatic save kept the count.
    tapAndSlide("buttonMenu");
    tapAndSlide("buttonMenu");
    ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    auto* resumed = dynamic_cast<GameLayer*>(tapPlay());
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->getGame()->getHintCount(), 2);

    tapConfirmAndSlide("buttonFinish");
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    const std::string stats = statsLine();
    EXPECT_NE(stats.find(" \u00b7 2 hints"), std::string::npos) << stats;
    EXPECT_EQ(stats.rfind(" \u00b7 "), stats.find(" \u00b7 2 hints")) << "the count comes last";
}

TEST_F(HintButtonFlowTest, AGameWithoutHintsSaysNothingOfThem) {
    ASSERT_NE(toMenu(), nullptr);
    GameLayer* layer = playMode(MoveMode);
    ASSERT_NE(layer, nullptr);
    playMoves(layer, 1);
    tapConfirmAndSlide("buttonFinish");
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    const std::string stats = statsLine();
    EXPECT_EQ(stats.find("hint"), std::string::npos) << stats;
    EXPECT_NE(stats.find("1 move"), std::string::npos) << stats;
}

struct NoHintCase {
    const char* name;
    void (*change)(Game& game);
};

const NoHintCase kNoHints[] = {
    {"MovesRunOut", [](Game& game) { game.setCounter(0); }},
    {"NoBallToMove",
     [](Game& game) {
         for (int row = 0; row < Game::kBoardSize; ++row) {
             for (int column = 0; column < Game::kBoardSize; ++column) {
                 game.removeBall(Cell(row, column));
             }
         }
     }},
};

class NoHint : public HintButtonFlowTest, public testing::WithParamInterface<NoHintCase> {};

TEST_P(NoHint, ThePressShowsAndCountsNothing) {
    ASSERT_NE(toMenu(), nullptr);
    GameLayer* layer = playMode(MoveMode);
    ASSERT_NE(layer, nullptr);
    BoardSprite* board = layer->getBoard();
    GetParam().change(*layer->getGame());
    board->reloadBoard();
    ASSERT_TRUE(tap("buttonHint"));
    runFrames(2);
    EXPECT_EQ(marker(board), nullptr);
    EXPECT_EQ(board->getSelectedBall(), nullptr);
    EXPECT_EQ(layer->getGame()->getHintCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoHint, testing::ValuesIn(kNoHints),
                         [](const testing::TestParamInfo<NoHintCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(HintButtonFlowTest, TheClocksGrowthTakesTheMarkerAway) {
    ASSERT_NE(toMenu(), nullptr);
    GameLayer* layer = playMode(ActionMode);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(tap("buttonHint"));
    runFrames(2);
    ASSERT_NE(marker(layer->getBoard()), nullptr);
    // The balls grow every two seconds, perhaps onto the marked cell.
    advance(2.5);
    EXPECT_EQ(marker(layer->getBoard()), nullptr);
}

}  // namespace
