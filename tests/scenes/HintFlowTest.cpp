#include <gtest/gtest.h>

#include "model/Hint.h"
#include "model/Replay.h"
#include "scenes/KeyFlowFixture.h"
#include "sprites/HintMarkerSprite.h"
#include "storage/ReplayShelf.h"

// The hint on the game screen: H (a controller's Y) selects the hinted ball and puts the cursor
// on its target, Enter plays it, and the game's replay counts the hint.
namespace {

class HintFlowTest : public sorvel::test::KeyFlowFixture {};

TEST_F(HintFlowTest, TheHintKeyShowsTheMoveEnterPlaysItAndTheReplayCountsIt) {
    for (const bool controller : {false, true}) {
        SCOPED_TRACE(controller ? "controller" : "keyboard");
        useFrameSize(engine::Size(640, 960));
        ASSERT_NE(toMenu(), nullptr);
        GameLayer* layer = playMode(EndlessMode);
        ASSERT_NE(layer, nullptr);
        if (controller) {
            useControllerKeysOnly();
        }
        BoardSprite* board = layer->getBoard();
        const std::optional<HintMove> expected = findHint(*layer->getGame());
        ASSERT_TRUE(expected.has_value());
        // A player at the keys: the first one showed the focus, on the board.
        key(KeyCode::UpArrow);
        key(KeyCode::Hint);
        ASSERT_NE(board->getSelectedBall(), nullptr);
        EXPECT_EQ(board->getSelectedBall(), board->getBall(expected->from));
        key(KeyCode::Enter);
        advance(2.0);
        EXPECT_EQ(layer->getGame()->getMoveCount(), 1);
        // The hinted ball left its cell: it stands on the target, or made a line there.
        EXPECT_TRUE(layer->getGame()->isEmpty(expected->from));
        EXPECT_TRUE(!layer->getGame()->isEmpty(expected->to) || layer->getGame()->getScore() > 0);
        key(KeyCode::Hint);
        controllerOnly = false;
        tapConfirmAndSlide("buttonFinish");
        ASSERT_NE(screenAs<ResultLayer>(), nullptr);
        const std::optional<Replay> replay = Replay::readFromFile(ReplayShelf().recent().front());
        ASSERT_TRUE(replay.has_value());
        EXPECT_EQ(replay->hints, 2);
    }
}

// The button is a focus stop like the others: a player at the keys or a controller reaches it
// and presses it.
TEST_F(HintFlowTest, TheHintButtonIsReachedAndPressedFromTheKeys) {
    ASSERT_NE(toMenu(), nullptr);
    GameLayer* layer = playMode(MoveMode);
    ASSERT_NE(layer, nullptr);
    const std::optional<HintMove> expected = findHint(*layer->getGame());
    ASSERT_TRUE(expected.has_value());
    ASSERT_TRUE(focusOn("buttonHint"));
    key(KeyCode::Enter);
    runFrames(2);
    EXPECT_EQ(layer->getBoard()->getSelectedBall(), layer->getBoard()->getBall(expected->from));
    const HintMarkerSprite* marker = HintMarkerSprite::shownOn(layer->getBoard()->getSpriteBoard());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getCell(), expected->to);
    EXPECT_EQ(layer->getGame()->getHintCount(), 1);
}

}  // namespace
