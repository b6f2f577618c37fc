#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "model/Replay.h"
#include "model/ReplayCheck.h"
#include "scenes/ScreenFlowFixture.h"
#include "storage/ReplayShelf.h"

// A game played on screen, with its animations and the clock ticking in between, keeps a replay
// that the headless check plays again to the same score, board and end.
namespace {

class ReplayFlowTest : public sorvel::test::ScreenFlowFixture {};

TEST_F(ReplayFlowTest, EveryFinishedGameOnScreenReplaysToItsEnd) {
    ASSERT_NE(toMenu(), nullptr);
    int games = 0;
    for (const GameMode mode : {MoveMode, ActionMode, TimeMode}) {
        SCOPED_TRACE(modeWord(mode));
        GameLayer* layer = playMode(mode);
        ASSERT_NE(layer, nullptr);
        const int score = [&] {
            playToTheEndWithUndoAndPauses(layer);
            auto* result = screenAs<ResultLayer>();
            return result != nullptr ? result->getScore() : -1;
        }();
        ASSERT_GE(score, 0) << "no result screen";
        ++games;
        const std::vector<std::string> recent = ReplayShelf().recent();
        ASSERT_EQ(recent.size(), static_cast<std::size_t>(games));
        const std::optional<Replay> replay = Replay::readFromFile(recent.front());
        ASSERT_TRUE(replay.has_value());
        EXPECT_EQ(replay->mode, mode);
        EXPECT_EQ(replay->score, score);
        EXPECT_GT(replay->events.size(), 10u);
        const ReplayVerdict verdict = checkReplay(*replay);
        EXPECT_TRUE(verdict.valid) << verdict.fault;
        EXPECT_TRUE(Replay::readFromFile(ReplayShelf().bestPath(mode)).has_value());
        tapAndSlide("buttonDone");
        ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    }
}

TEST_F(ReplayFlowTest, TheShelfKeepsTheLastTenAndTheBestOfEachMode) {
    ASSERT_TRUE(launch());
    ReplayShelf shelf;
    Replay replay;
    replay.board = std::string(81, '0');
    for (int score : {50, 10, 70, 20, 30, 40, 60, 5, 15, 25, 35, 45}) {
        replay.score = score;
        ASSERT_TRUE(shelf.keep(replay));
    }
    const std::vector<std::string> recent = shelf.recent();
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(Replay::readFromFile(recent.front())->score, 45);
    EXPECT_EQ(Replay::readFromFile(recent.back())->score, 70);
    EXPECT_EQ(Replay::readFromFile(shelf.bestPath(MoveMode))->score, 70);
}

// A daily game's best is the day's: a better game of the same seed replaces it, a worse one
// does not, and another day's seed replaces it whatever it scored. The mode's best is never
// written by a daily game, while every daily game still joins the recent ones.
TEST_F(ReplayFlowTest, TheDailyShelfKeepsTheDaysBestApartFromTheModesBest) {
    ASSERT_TRUE(launch());
    ReplayShelf shelf;
    Replay replay;
    replay.mode = TimeMode;
    replay.board = std::string(81, '0');
    const struct {
        uint64_t seed;
        int score;
        int kept;
    } steps[] = {{11, 40, 40}, {11, 30, 40}, {11, 55, 55}, {12, 5, 5}, {12, 5, 5}, {11, 90, 90}};
    for (const auto& step : steps) {
        replay.seed = step.seed;
        replay.score = step.score;
        ASSERT_TRUE(shelf.keepDaily(replay));
        const std::optional<Replay> daily = Replay::readFromFile(shelf.dailyPath(TimeMode));
        ASSERT_TRUE(daily.has_value());
        EXPECT_EQ(daily->score, step.kept) << "seed " << step.seed << " score " << step.score;
    }
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(shelf.bestPath(TimeMode)));
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(shelf.dailyPath(MoveMode)));
    EXPECT_EQ(shelf.recent().size(), std::size(steps));
}

}  // namespace
