#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "model/BoardText.h"
#include "model/Replay.h"
#include "model/ReplayCheck.h"
#include "scenes/ScreenFlowFixture.h"
#include "scenes/WatchLayer.h"
#include "sprites/BallSprite.h"
#include "sprites/ToastSprite.h"
#include "state/ReplayPlayer.h"
#include "storage/HighScoreManager.h"
#include "storage/ReplayShelf.h"

// A finished game watched on the game screen: the same board view and turn states, fed by the
// record, to the same end at every speed, pausable, and without a trace in the player's files.
namespace {

class WatchFlowTest : public sorvel::test::ScreenFlowFixture {
  protected:
    // A game of the mode played by taps to its result screen, with an undo, a pause while the
    // ball travels and one while the board waits on the way (the steps a record must repeat).
    ResultLayer* finishAGame(GameMode mode) {
        GameLayer* layer = playMode(mode);
        if (layer == nullptr) {
            return nullptr;
        }
        playToTheEndWithUndoAndPauses(layer);
        return screenAs<ResultLayer>();
    }

    WatchLayer* watchFromResult() {
        tapAndSlide("buttonWatch");
        return screenAs<WatchLayer>();
    }

    // Taps the speed button until it shows the speed.
    void chooseSpeed(WatchLayer* watch, int speed) {
        for (int taps = 0; taps < 3 && watch->getPlayer()->getSpeed() != speed; ++taps) {
            ASSERT_TRUE(tap(watch->getButtonSpeed()));
            runFrames(1);
        }
        ASSERT_EQ(watch->getPlayer()->getSpeed(), speed);
        EXPECT_EQ(watch->getButtonSpeed()->getTitle(), std::to_string(speed) + "\xC3\x97");
    }

    // Seconds of watching until the replay ends; -1 when it does not end within the limit.
    double watchToTheEnd(WatchLayer* watch, double limit = 900) {
        double watched = 0;
        while (!watch->getPlayer()->isFinished() && watched < limit) {
            advance(0.25);
            watched += 0.25;
        }
        return watch->getPlayer()->isFinished() ? watched : -1;
    }

    // Every cell shows a ball exactly where the model has one, of its colour.
    static void expectViewShowsModel(WatchLayer* watch) {
        BoardSprite* board = watch->getBoard();
        const Game* game = watch->getGame();
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                const Cell cell(row, column);
                BallSprite* ball = board->getBall(cell);
                EXPECT_EQ(ball != nullptr, !game->isEmpty(cell)) << row << "," << column;
                if (ball != nullptr) {
                    EXPECT_EQ(ball->getColor(), game->getBall(cell)) << row << "," << column;
                }
            }
        }
    }
};

TEST_F(WatchFlowTest, AFinishedGameWatchedAtEachSpeedEndsWithItsBoardAndScore) {
    ASSERT_NE(toMenu(), nullptr);
    for (const GameMode mode : {ActionMode, MoveMode}) {
        SCOPED_TRACE(modeWord(mode));
        ResultLayer* result = finishAGame(mode);
        ASSERT_NE(result, nullptr) << "no result screen";
        const std::optional<Replay> recorded = Replay::readFromFile(ReplayShelf().recent().front());
        ASSERT_TRUE(recorded.has_value());
        ASSERT_EQ(recorded->score, result->getScore());
        std::map<int, double> seconds;
        for (const int speed : ReplayPlayer::kSpeeds) {
            SCOPED_TRACE(speed);
            WatchLayer* watch = watchFromResult();
            ASSERT_NE(watch, nullptr);
            chooseSpeed(watch, speed);
            seconds[speed] = watchToTheEnd(watch);
            ASSERT_GE(seconds[speed], 0) << "the replay did not end";
            const Game* game = watch->getGame();
            EXPECT_EQ(boardText(*game), recorded->board);
            EXPECT_EQ(game->getScore(), recorded->score);
            EXPECT_EQ(game->getGameEnd(), recorded->end);
            EXPECT_EQ(watch->getPlayer()->getStepsPlayed(), recorded->events.size());
            EXPECT_TRUE(watch->getPlayer()->endedAsRecorded());
            expectViewShowsModel(watch);
            EXPECT_TRUE(watch->getLabelStatus()->getParent()->isVisible());
            EXPECT_EQ(watch->getLabelStatus()->getString(), "End of the replay");
            // The score shown is the game's.
            EXPECT_EQ(textOf(watch->getLabelScore()), std::to_string(recorded->score));
            tapAndSlide("buttonWatchClose");
            ASSERT_EQ(screenAs<ResultLayer>(), result);
        }
        // Seconds of play, and the animations with them, last a second at 1x and a quarter of
        // one at 4x (the quarter-second steps of the watching round it up a little).
        EXPECT_GE(seconds[1], recorded->duration);
        EXPECT_LE(seconds[2], seconds[1] * 0.55);
        EXPECT_LE(seconds[4], seconds[1] * 0.3);
        tapAndSlide("buttonDone");
    }
}

TEST_F(WatchFlowTest, PauseHoldsTheBoardAndTheClockUntilResumed) {
    ASSERT_NE(toMenu(), nullptr);
    ASSERT_NE(finishAGame(ActionMode), nullptr);
    WatchLayer* watch = watchFromResult();
    ASSERT_NE(watch, nullptr);
    advance(3.0);
    ASSERT_GT(watch->getPlayer()->getStepsPlayed(), 0u);
    ASSERT_TRUE(tap(watch->getButtonPause()));
    runFrames(1);
    ASSERT_TRUE(watch->getPlayer()->isPaused());
    const std::size_t steps = watch->getPlayer()->getStepsPlayed();
    const int duration = watch->getGame()->getDuration();
    const std::string board = boardText(*watch->getGame());
    advance(6.0);
    EXPECT_EQ(watch->getPlayer()->getStepsPlayed(), steps);
    EXPECT_EQ(watch->getGame()->getDuration(), duration);
    EXPECT_EQ(boardText(*watch->getGame()), board);
    EXPECT_EQ(watch->getLabelStatus()->getString(), "Paused");
    EXPECT_TRUE(watch->getLabelStatus()->getParent()->isVisible());

    ASSERT_TRUE(tap(watch->getButtonPause()));
    advance(4.0);
    EXPECT_FALSE(watch->getPlayer()->isPaused());
    EXPECT_FALSE(watch->getLabelStatus()->getParent()->isVisible());
    EXPECT_GT(watch->getPlayer()->getStepsPlayed(), steps);
}

TEST_F(WatchFlowTest, TapsAndKeysOnTheBoardDoNotPlayTheWatchedGame) {
    ASSERT_NE(toMenu(), nullptr);
    ASSERT_NE(finishAGame(MoveMode), nullptr);
    WatchLayer* watch = watchFromResult();
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(tap(watch->getButtonPause()));
    runFrames(1);
    const std::string board = boardText(*watch->getGame());
    // A ball, then an empty cell; the hint key and the board's arrows (Enter is the focused
    // control's).
    BoardSprite* sprite = watch->getBoard();
    tapAt(worldOf(sprite, Cell(0, 0)));
    tapAt(worldOf(sprite, Cell(8, 8)));
    for (const engine::KeyCode key :
         {engine::KeyCode::Hint, engine::KeyCode::UpArrow, engine::KeyCode::LeftArrow}) {
        headless().pressKey(key);
        runFrames(1);
    }
    advance(1.0);
    EXPECT_EQ(boardText(*watch->getGame()), board);
    EXPECT_EQ(sprite->getSelectedBall(), nullptr);
    EXPECT_EQ(log.countPrefix("Hint: "), 0);
    EXPECT_TRUE(watch->getPlayer()->isPaused());
}

TEST_F(WatchFlowTest, WatchingLeavesTheSavesScoresAndGameInProgressAlone) {
    ASSERT_NE(toMenu(), nullptr);
    // A game in progress in another mode, kept in its slot 0.
    GameLayer* other = playMode(TimeMode);
    ASSERT_NE(other, nullptr);
    playMoves(other, 2);
    backAndSlide();
    tapAndSlide("buttonMenu");
    ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    ASSERT_NE(finishAGame(MoveMode), nullptr);
    advance(2.0);
    const auto before = writableFiles();
    const int best = HighScoreManager::sharedHighScoreManager()->getBestScore(MoveMode);
    const int submitted = log.countPrefix("Submit Score");

    WatchLayer* watch = watchFromResult();
    ASSERT_NE(watch, nullptr);
    chooseSpeed(watch, 4);
    ASSERT_GE(watchToTheEnd(watch), 0);
    backAndSlide();
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    advance(1.0);

    EXPECT_EQ(writableFiles(), before);
    EXPECT_EQ(HighScoreManager::sharedHighScoreManager()->getBestScore(MoveMode), best);
    EXPECT_EQ(log.countPrefix("Submit Score"), submitted);
}

TEST_F(WatchFlowTest, ADamagedOrTamperedReplayIsRefusedWithAToast) {
    ASSERT_NE(toMenu(), nullptr);
    ASSERT_NE(finishAGame(MoveMode), nullptr);
    auto* result = screenAs<ResultLayer>();
    const std::string path = ReplayShelf().recent().front();
    std::optional<Replay> replay = Replay::readFromFile(path);
    ASSERT_TRUE(replay.has_value());
    Replay tampered = *replay;
    tampered.score += 5;  // written with a good check line: only playing it shows the lie
    std::string damaged = replay->toText();
    damaged[damaged.size() / 2] ^= 1;
    const std::string damagedPath = path + ".damaged";
    std::ofstream(damagedPath, std::ios::binary) << damaged;
    const std::string tamperedPath = path + ".tampered";
    ASSERT_TRUE(tampered.writeToFile(tamperedPath));

    for (const std::string& file : {damagedPath, tamperedPath, path + ".missing"}) {
        SCOPED_TRACE(file);
        log.clear();
        EXPECT_FALSE(WatchLayer::watchFile(result, file));
        runFrames(1);
        EXPECT_TRUE(log.countPrefix("Replay refused") > 0) << file;
        auto* toast = findAs<ToastSprite>(ToastSprite::kName);
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->getText(), "This replay cannot be played");
        advance(ToastSprite::kSeconds + 0.5);
        EXPECT_EQ(screenAs<ResultLayer>(), result);
    }
    EXPECT_TRUE(WatchLayer::watchFile(result, path));
    advance(kSlide);
    EXPECT_NE(screenAs<WatchLayer>(), nullptr);
}

}  // namespace
