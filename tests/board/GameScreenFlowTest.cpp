/*
 * Opens the real game screen over the menu and checks it from its first frame to the result
 * screen: bindings, layout, the back key, game over, restart and whole games. A test launches the
 * app, pushes a game through the base fixture's helpers and then advances time, because slides and
 * turns need frames to finish before their outcome can be read. Tests that go through several
 * modes launch once and return to the menu after each mode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameScreenFlow.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextNode.h"
#include "model/Game.h"
#include "scenes/GameLayer.h"
#include "scenes/PauseLayer.h"
#include "scenes/ResultLayer.h"
#include "sprites/BallSprite.h"
#include "sprites/BoardSprite.h"
#include "sprites/NextBallsSprite.h"
#include "sprites/PowerTraySprite.h"
#include "state/BoardState.h"
#include "storage/Persistence.h"
#include "utils/NodeUtils.h"

namespace {

class GameScreenFlowTest : public sorvel::test::GameScreenFlow {};

TEST_F(GameScreenFlowTest, TheSceneFileBindsEveryMemberAndCallback) {
    GameLayer* layer = openGameScreen(MoveMode);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(screenAs<GameLayer>(), layer);
    // A failed binding only logs and leaves null, so the log is checked as well as the members.
    EXPECT_EQ(log.countPrefix("Assert failed"), 0);
    EXPECT_EQ(log.countPrefix("SceneFileReader:"), 0);
    EXPECT_NE(layer->getSpriteNextBalls(), nullptr);
    ASSERT_NE(layer->getSpritePowerTray(), nullptr);
    EXPECT_FALSE(layer->getSpritePowerTray()->isVisible());
    EXPECT_NE(layer->getSpriteAwning(), nullptr);
    EXPECT_NE(layer->getSpriteMode(), nullptr);
    EXPECT_NE(layer->getTextCounter(), nullptr);
    EXPECT_NE(layer->getLabelScore(), nullptr);
    EXPECT_NE(layer->getButtonMenu(), nullptr);
    EXPECT_NE(layer->getUndoButton(), nullptr);
    EXPECT_NE(layer->getAdsBackground(), nullptr);
    ASSERT_NE(layer->getBoard(), nullptr);
    EXPECT_EQ(layer->getBoard()->getParent(), layer->getNodeCenter());
    ASSERT_FALSE(audio()->playedMusic().empty());
    EXPECT_EQ(audio()->playedMusic().back(), "Sorvel.mp3");
    EXPECT_EQ(textOf(layer->getLabelScore()), "0");
    EXPECT_EQ(textOf(layer->getTextCounter()), "60");
    // The preview shows the announced colours in their order.
    Game* game = layer->getGame();
    // Asserted before the loop, because at(i) needs all three children to exist.
    ASSERT_EQ(layer->getSpriteNextBalls()->getChildrenCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        auto* ball = dynamic_cast<BallSprite*>(layer->getSpriteNextBalls()->getChildren().at(i));
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->getColor(), game->getNextBallColor(i));
    }
}

TEST_F(GameScreenFlowTest, TheBadgeAndTheCounterFollowTheMode) {
    struct Case {
        GameMode mode;
        const char* badge;
        const char* counter;
    };
    ASSERT_TRUE(launch());
    advance(1.0);
    for (const Case& c :
         {Case{MoveMode, "mode_move.png", "60"}, Case{TimeMode, "mode_time.png", "120"},
          Case{ActionMode, "mode_action.png", "00:00:00"},
          Case{EndlessMode, "mode_endless.png", "00:00:00"}}) {
        SCOPED_TRACE(c.badge);
        GameLayer* layer = pushGameScreen(c.mode);
        ASSERT_NE(layer, nullptr);
        // The comparison below is by pointer, so it relies on the cache giving one texture object
        // per file name.
        engine::Texture* badge = engine::TextureCache::getInstance()->addImage(c.badge);
        ASSERT_NE(layer->getSpriteMode(), nullptr);
        EXPECT_EQ(layer->getSpriteMode()->getTexture(), badge);
        EXPECT_EQ(textOf(layer->getTextCounter()), c.counter);
        // Takes the screen off again so that the next mode also opens over the menu and not over
        // the previous game.
        director()->popScene();
        advance(0.4);
    }
}

TEST_F(GameScreenFlowTest, TheBoardFillsTheSpaceBetweenTheBarsOnShortAndTallWindows) {
    struct Case {
        engine::Size frame;
        bool tablet;
        float lift;
    };
    // The first two cases differ only in width and the first and last only in the tablet flag, so
    // the lift of 20 needs both the wider window and a phone.
    for (const Case& c : {Case{{640, 960}, false, 20.0f}, Case{{540, 960}, false, 0.0f},
                          Case{{640, 960}, true, 0.0f}}) {
        SCOPED_TRACE(testing::Message()
                     << c.frame.width << " x " << c.frame.height << (c.tablet ? ", tablet" : ""));
        // The frame size and the tablet flag must be set before openGameScreen, which launches the
        // app and lays out the screen.
        useFrameSize(c.frame);
        plugins->platform().tablet = c.tablet;
        GameLayer* layer = openGameScreen(EndlessMode);
        ASSERT_NE(layer, nullptr);
        const engine::Size window = director()->getWinSize();
        BoardSprite* board = layer->getBoard();
        // The height left for the board is the content height less both bars at their scaled size,
        // less another 10 points.
        const float available = layer->getNodeContent()->getContentSize().height -
                                NodeUtils::getScaledHeight(layer->getNodeTop()) -
                                NodeUtils::getScaledHeight(layer->getNodeBottom()) - 10;
        const engine::Rect box = board->getSpriteBoard()->getBoundingBox();
        // The board is a child of the centre node, so that node's scale also counts towards its
        // width in the window.
        const float width = NodeUtils::getScaledWidth(board) * layer->getNodeCenter()->getScale();
        // The smaller of the free height and the window width decides the size, so the board
        // neither overlaps the bars nor runs off the sides.
        EXPECT_NEAR(width, std::min(available, window.width), 0.01f);
        EXPECT_FLOAT_EQ(board->getPositionY(), c.lift);
        // Between the bars: under the top bar's bottom, over the bottom bar's top.
        const engine::Point low = board->convertToWorldSpace(engine::Point(0, 0));
        const engine::Point high =
            board->convertToWorldSpace(engine::Point(0, board->getContentSize().height));
        const engine::Node* top = layer->getNodeTop();
        const engine::Node* bottom = layer->getNodeBottom();
        EXPECT_LE(high.y, top->convertToWorldSpace(engine::Point(0, 0)).y + 0.01f);
        EXPECT_GE(low.y,
                  bottom->convertToWorldSpace(engine::Point(0, bottom->getContentSize().height)).y -
                      0.01f);
        EXPECT_GT(box.size.width, 0);
    }
}

TEST_F(GameScreenFlowTest, TheBottomBarSitsOnTheBannerStrip) {
    GameLayer* layer = openGameScreen(MoveMode);
    ASSERT_NE(layer, nullptr);
    engine::Scale9Sprite* strip = layer->getAdsBackground();
    ASSERT_NE(strip, nullptr);
    // The test ads plugin has no banner: the strip is 2 points high.
    EXPECT_EQ(strip->getContentSize(), engine::Size(director()->getWinSize().width, 2));
    EXPECT_FLOAT_EQ(strip->getScale(), 1.0f);
    // The bar is raised by exactly the strip's height: 2 points at scale 1 put it at y = 2.
    EXPECT_FLOAT_EQ(layer->getNodeBottom()->getPositionY(), 2.0f);
}

TEST_F(GameScreenFlowTest, TheScoreLabelIsHeldTo520Points) {
    GameLayer* layer = openGameScreen(EndlessMode);
    ASSERT_NE(layer, nullptr);
    engine::Node* label = layer->getLabelScore();
    const float normal = label->getScale();
    EXPECT_FLOAT_EQ(normal, 0.18f * director()->getContentScaleFactor());
    // Ten digits make the label wide enough to reach the limit; the assertion on its unscaled
    // width guards that premise.
    layer->getGame()->setScore(1234567890);
    layer->updateScore();
    const float parentScale = label->getParent()->getScale();
    ASSERT_GE(label->getContentSize().width, 520.0f);
    // The limit applies to the width after both the label's and its parent's scale. With a parent
    // scale of 1, a label 2600 wide would get a scale of 0.2.
    EXPECT_NEAR(label->getContentSize().width * label->getScale() * parentScale, 520.0f, 0.01f);
    layer->getGame()->setScore(5);
    layer->updateScore();
    // A short score brings the full scale back, so one long score does not leave the label small.
    EXPECT_FLOAT_EQ(label->getScale(), normal);
}

TEST_F(GameScreenFlowTest, TheBackKeyOpensThePauseDialogAfterTheSlide) {
    GameLayer* layer = openGameScreen(TimeMode);
    ASSERT_NE(layer, nullptr);
    pressBack();
    runFrames(1);
    EXPECT_TRUE(log.contains("key back clicked"));
    // The key is handled within one frame, but the dialog becomes the current screen only later,
    // hence the further 0.3 s.
    EXPECT_EQ(screenAs<GameLayer>(), layer);
    advance(0.3);
    auto* pause = screenAs<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getGameLayer(), layer);
    // The board's timer must stand still under the dialog, or a timed game would run down while
    // paused.
    EXPECT_FALSE(layer->getBoard()->isTimerRunning());
    // Covered, the game screen does not hear the back key.
    pressBack();
    runFrames(1);
    // Still 1 after the second press: only the first one reached the game screen.
    EXPECT_EQ(log.count("key back clicked"), 1);
}

TEST_F(GameScreenFlowTest, TheGameOverButtonRemovesTheAutomaticSaveAndShowsTheScore) {
    ASSERT_TRUE(launch());
    advance(1.0);
    for (GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
        SCOPED_TRACE(mode);
        GameLayer* layer = pushGameScreen(mode);
        ASSERT_NE(layer, nullptr);
        // A move is played first so that there is an automatic save to remove; without it the
        // later check would pass for nothing.
        ASSERT_TRUE(playOneMove(layer));
        advance(1.5);
        EXPECT_TRUE(Persistence::sharedInstance()->hasSaveGame(mode, 0));
        // Set by hand, so the score expected on the result screen does not depend on which balls
        // were dealt.
        layer->getGame()->setScore(35);
        ASSERT_TRUE(tapAndConfirm("buttonFinish"));
        advance(0.4);
        auto* result = screenAs<ResultLayer>();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getScore(), 35);
        EXPECT_EQ(result->getGameLayer(), layer);
        EXPECT_FALSE(Persistence::sharedInstance()->hasSaveGame(mode, 0));
        // The game's track stopped; the result screen plays its own.
        EXPECT_EQ(audio()->currentMusic(), "Monkeys Spinning Monkeys.mp3");
        // Drops the result and game screens together, so each mode starts from the menu.
        director()->popToRootScene();
        advance(0.5);
    }
}

TEST_F(GameScreenFlowTest, RestartingKeepsTheModeAndTheAutomaticSave) {
    GameLayer* layer = openGameScreen(TimeMode);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(playOneMove(layer));
    advance(3.0);
    Game* old = layer->getGame();
    // restartGame replaces the layer's game, and the old one is read again below, so the test
    // holds its own reference until the end.
    old->retain();
    const int oldBalls = old->getBallCount();
    // A new game has 3 balls, so a larger count lets the check on the save tell the old game from
    // the new.
    ASSERT_GT(oldBalls, 3) << "the move's growth has settled";
    layer->restartGame();
    Game* fresh = layer->getGame();
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->getGameMode(), TimeMode);
    EXPECT_EQ(fresh->getCounter(), 120);
    EXPECT_EQ(fresh->getScore(), 0);
    EXPECT_EQ(fresh->getBallCount(), 3);
    EXPECT_EQ(textOf(layer->getTextCounter()), "120");
    // The automatic save still holds the old game, as it was after its move settled, until the
    // new one's first move.
    Game* saved = Persistence::sharedInstance()->openGame(TimeMode, 0);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getBallCount(), oldBalls);
    // The clock counts down from 120. At least one second had passed when the save was written,
    // and the old game may have run on since: a save at 118 with the old game at 117 meets both
    // bounds.
    EXPECT_LE(saved->getCounter(), 119);
    EXPECT_GE(saved->getCounter(), old->getCounter());
    old->release();
}

TEST_F(GameScreenFlowTest, AWholeGameInEachModeEndsOnTheResultScreenAndLeaksNothing) {
    ASSERT_TRUE(launch());
    advance(1.0);
    // Called before any counting, so objects made by its first use are not taken for a leak.
    Persistence::sharedInstance();
    for (GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
        SCOPED_TRACE(mode);
        // The second game of a mode finds the caches (pictures, fonts) the first one filled.
        std::size_t before = 0;
        for (int round = 0; round < 2; ++round) {
            // Objects waiting in the pool still count as live, so it is emptied before each of the
            // two counts that are compared.
            engine::AutoreleasePool::current().drain();
            // Overwritten in the second round, so the final comparison covers just that round,
            // from the push to the return to the menu.
            before = engine::Ref::liveObjectCount();
            GameLayer* layer = pushGameScreen(mode);
            ASSERT_NE(layer, nullptr);
            const int moves = playToTheEnd(layer);
            ASSERT_NE(screenAs<ResultLayer>(), nullptr) << moves << " moves";
            EXPECT_GT(moves, 0);
            // A move game starts with a counter of 60 and so cannot last longer than 60 moves; the
            // other modes only get a generous bound.
            EXPECT_LE(moves, mode == MoveMode ? 60 : 400);
            director()->popToRootScene();
            advance(0.5);
        }
        engine::AutoreleasePool::current().drain();
        EXPECT_EQ(engine::Ref::liveObjectCount(), before);
    }
}

}  // namespace
