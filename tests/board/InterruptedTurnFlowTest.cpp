#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/GameScreenFlow.h"
#include "board/MadeGame.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "model/Game.h"
#include "scenes/GameLayer.h"
#include "scenes/PauseLayer.h"
#include "scenes/ResultLayer.h"
#include "sprites/BoardSprite.h"
#include "state/BoardState.h"
#include "storage/Persistence.h"

namespace {

using sorvel::test::Ball;
using sorvel::test::expectViewMatchesModel;
using sorvel::test::makeGame;

// A turn that the player interrupts (back key, undo, game over button) while its ball travels,
// its balls grow or its line explodes, played through the game screen's scene file.
class InterruptedTurnFlowTest : public sorvel::test::GameScreenFlow {
  protected:
    void SetUp() override {
        ASSERT_TRUE(launch());
        advance(1.0);
    }

    // Row 0 holds four balls of colour 2; the ball in (8, 8) completes them at (0, 8) after a
    // nine-cell travel (0.45 s, longer than a slide).
    static Game* lineAfterALongTravel(GameMode mode = EndlessMode) {
        return makeGame(mode, {{0, 4, 2}, {0, 5, 2}, {0, 6, 2}, {0, 7, 2}, {8, 8, 2}}, {{4, 4, 6}},
                        100);
    }
    void startTheLongTravel(GameLayer* layer) {
        tapCell(layer, Cell(8, 8));
        tapCell(layer, Cell(0, 8));
        ASSERT_EQ(layer->getBoard()->getState()->getName(), "MOVING");
    }

    std::string stateOf(GameLayer* layer) const { return layer->getBoard()->getState()->getName(); }
};

TEST_F(InterruptedTurnFlowTest, TheBackKeyDuringATravelLetsTheBallArriveOnReturn) {
    GameLayer* layer = pushGameScreen(lineAfterALongTravel());
    ASSERT_NE(layer, nullptr);
    startTheLongTravel(layer);
    pressBack();
    advance(0.35);
    ASSERT_NE(screenAs<PauseLayer>(), nullptr);
    director()->popScene();
    advance(0.4);
    ASSERT_EQ(screenAs<GameLayer>(), layer);
    Game* game = layer->getGame();
    EXPECT_EQ(stateOf(layer), "WAIT");
    EXPECT_EQ(game->getScore(), 5);
    EXPECT_EQ(textOf(layer->getLabelScore()), "5");
    for (int column = 4; column <= 8; ++column) {
        EXPECT_TRUE(game->isEmpty(Cell(0, column))) << column;
    }
    expectViewMatchesModel(layer->getBoard(), game);
    EXPECT_TRUE(layer->getBoard()->isTimerRunning());
    advance(1.0);
    EXPECT_EQ(game->getScore(), 5);
}

TEST_F(InterruptedTurnFlowTest, UndoWhileTheMoveGrowsOrExplodesRestoresThePositionForGood) {
    struct Case {
        const char* what;
        std::function<Game*()> game;
        Cell from;
        Cell to;
    };
    const Case cases[] = {
        // The growth of (5, 4) would complete row 5.
        {"growing",
         [] {
             return makeGame(EndlessMode, {{5, 0, 2}, {5, 1, 2}, {5, 2, 2}, {5, 3, 2}, {0, 0, 1}},
                             {{8, 8, 3}, {5, 4, 2}}, 100, 40);
         },
         Cell(0, 0), Cell(0, 1)},
        // The arrival completes row 2.
        {"exploding",
         [] {
             return makeGame(EndlessMode,
                             {{2, 0, 3}, {2, 1, 3}, {2, 2, 3}, {2, 3, 3}, {0, 4, 3}, {6, 6, 1}},
                             {{8, 8, 5}}, 100, 40);
         },
         Cell(0, 4), Cell(2, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameLayer* layer = pushGameScreen(c.game());
        ASSERT_NE(layer, nullptr);
        Game* game = layer->getGame();
        const int ballsBefore = game->getBallCount();
        tapCell(layer, c.from);
        tapCell(layer, c.to);
        advance(0.3);  // arrived; the growth or the explosion runs
        ASSERT_EQ(stateOf(layer), "WAIT");
        ASSERT_TRUE(tap("buttonUndo"));
        runFrames(1);
        EXPECT_EQ(game->getValue(c.from), c.from == Cell(0, 0) ? 1 : 3);
        EXPECT_TRUE(game->isEmpty(c.to));
        EXPECT_EQ(game->getScore(), 40);
        EXPECT_EQ(textOf(layer->getLabelScore()), "40");
        expectViewMatchesModel(layer->getBoard(), game);
        // What the undone move had started never finishes on the restored position.
        log.clear();
        advance(1.5);
        EXPECT_EQ(log.countPrefix("Countdown for grow done"), 0);
        EXPECT_EQ(game->getScore(), 40);
        EXPECT_EQ(game->getBallCount(), ballsBefore);
        EXPECT_EQ(textOf(layer->getLabelScore()), "40");
        expectViewMatchesModel(layer->getBoard(), game);
        director()->popToRootScene();
        advance(0.5);
    }
}

TEST_F(InterruptedTurnFlowTest, TheGameOverButtonDuringAnExplosionLeavesNothingBehind) {
    // A first game screen and its result screen fill the caches (pictures, fonts) that outlive
    // them.
    ASSERT_NE(pushGameScreen(EndlessMode), nullptr);
    ASSERT_TRUE(tapAndConfirm("buttonFinish"));
    advance(1.0);
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    director()->popToRootScene();
    advance(0.5);
    engine::AutoreleasePool::current().drain();
    const std::size_t before = engine::Ref::liveObjectCount();

    GameLayer* layer = pushGameScreen(
        makeGame(EndlessMode, {{2, 0, 3}, {2, 1, 3}, {2, 2, 3}, {2, 3, 3}, {0, 4, 3}, {6, 6, 1}},
                 {{8, 8, 5}}, 100, 10));
    ASSERT_NE(layer, nullptr);
    tapCell(layer, Cell(0, 4));
    tapCell(layer, Cell(2, 4));
    advance(0.2);  // arrived: five balls explode for 0.8 s
    ASSERT_EQ(layer->getGame()->getScore(), 15);
    ASSERT_TRUE(tapAndConfirm("buttonFinish"));
    advance(0.35);
    auto* result = screenAs<ResultLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), 15);
    advance(1.0);
    director()->popToRootScene();
    advance(1.0);
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

TEST_F(InterruptedTurnFlowTest, ARestartWhileABallTravelsGivesACleanNewGame) {
    GameLayer* layer = pushGameScreen(lineAfterALongTravel());
    ASSERT_NE(layer, nullptr);
    startTheLongTravel(layer);
    ASSERT_TRUE(tapAndConfirm("buttonFinish"));
    advance(0.35);
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    layer->restartGame();
    director()->popScene();
    advance(0.4);
    ASSERT_EQ(screenAs<GameLayer>(), layer);
    Game* fresh = layer->getGame();
    EXPECT_EQ(stateOf(layer), "WAIT");
    // The old game's ball neither arrives nor makes the new game's balls grow.
    advance(1.5);
    EXPECT_EQ(fresh->getScore(), 0);
    EXPECT_EQ(fresh->getBallCount(), 3);
    EXPECT_EQ(fresh->getNextBallCount(), 3);
    expectViewMatchesModel(layer->getBoard(), fresh);
}

TEST_F(InterruptedTurnFlowTest, AMoveDuringTheGameOverSlideIsRefused) {
    GameLayer* layer = pushGameScreen(makeGame(EndlessMode, {{0, 0, 1}}, {{8, 8, 5}}, 100, 10));
    ASSERT_NE(layer, nullptr);
    Game* game = layer->getGame();
    tapCell(layer, Cell(0, 0));
    ASSERT_NE(layer->getBoard()->getSelectedBall(), nullptr);
    ASSERT_TRUE(tapAndConfirm("buttonFinish"));
    runFrames(1);
    // The game has ended: the move must neither save it again nor change it.
    tapCell(layer, Cell(0, 3));
    EXPECT_TRUE(log.contains("Game Over Already!!!"));
    advance(0.35);
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    EXPECT_FALSE(Persistence::sharedInstance()->hasSaveGame(EndlessMode, 0));
    EXPECT_EQ(game->getValue(Cell(0, 0)), 1);
    EXPECT_TRUE(game->isEmpty(Cell(0, 3)));
    EXPECT_EQ(game->getCounter(), 100);
}

}  // namespace
