#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/ui/Label.h"
#include "model/DailyChallenge.h"
#include "model/DailySeed.h"
#include "model/HeadlessGame.h"
#include "model/Replay.h"
#include "model/ReplayCheck.h"
#include "scenes/DailyProgress.h"
#include "scenes/DailyTag.h"
#include "scenes/MenuCaptions.h"
#include "scenes/ScreenFlowFixture.h"
#include "services/GameServiceManager.h"
#include "storage/LanguageSetting.h"
#include "storage/ReplayShelf.h"
#include "support/plugins/TestPlugins.h"
#include "support/plugins/TestSocialPlugin.h"
#include "support/plugins/TestUserPlugin.h"

// The daily challenge from the menu: today's seed for the mode, a tag with its date, its own best
// and replay, and the ordinary game in progress left where it was.
namespace {

using sorvel::test::Position;

const int64_t kDay = daily_seed::dayNumber(2026, 12, 30);
const std::time_t kMidnight = static_cast<std::time_t>(kDay) * 86400;
std::time_t testNow = kMidnight;
std::time_t testClock() {
    return testNow;
}

class DailyFlowTest : public sorvel::test::ScreenFlowFixture {
  protected:
    DailyFlowTest() {
        testNow = kMidnight + 12 * 3600;
        DailyChallenge::setClock(&testClock);
    }
    ~DailyFlowTest() override { DailyChallenge::setClock(nullptr); }

    // The menu's daily button for the chosen mode, tapped; the game screen after the slide.
    GameLayer* tapDaily() {
        auto* menu = screenAs<MenuLayer>();
        if (menu == nullptr || !tap(menu->getButtonDaily())) {
            ADD_FAILURE() << "no menu with a daily button";
            return nullptr;
        }
        advance(kSlide);
        return screenAs<GameLayer>();
    }
    GameLayer* playDaily(GameMode mode) {
        chooseMode(mode);
        return tapDaily();
    }

    // The first position of the mode's challenge of that day, drawn with no screen at all.
    static Position headlessStart(GameMode mode, int64_t day) {
        HeadlessGame game(mode, DailyChallenge{mode, day}.seed());
        return Position::of(&game.getGame());
    }

    std::string tagText() { return textOf(find(daily_tag::kLabelName)); }

    // The second line under the daily button on screen: "" while it is hidden.
    std::string dailyBestLine() {
        auto* menu = screenAs<MenuLayer>();
        engine::Node* line =
            menu != nullptr && menu->getButtonDaily() != nullptr
                ? menu->getButtonDaily()->getChildByName(menu_captions::kDailyBestName)
                : nullptr;
        return line != nullptr && line->isVisible() ? textOf(line) : "";
    }

    // Ends the game on screen with this score through the flag and its question.
    void endWithScore(GameLayer* layer, int score) {
        layer->getGame()->setScore(score);
        ASSERT_TRUE(tapAndConfirm("buttonFinish"));
        advance(kSlide + 0.4);
        ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    }

    int submittedScores() const {
        return sorvel::test::TestPlugins::social()->count("submitScore");
    }
};

TEST_F(DailyFlowTest, TheDailyButtonStartsTodaysSeededGameOfTheModeTaggedWithItsDate) {
    ASSERT_NE(toMenu(), nullptr);
    for (const GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
        SCOPED_TRACE(modeWord(mode));
        GameLayer* layer = playDaily(mode);
        ASSERT_NE(layer, nullptr);
        ASSERT_EQ(layer->getDailyChallenge(), (DailyChallenge{mode, kDay}));
        EXPECT_EQ(layer->getGame()->getGameMode(), mode);
        EXPECT_EQ(Position::of(layer->getGame()), headlessStart(mode, kDay));
        EXPECT_EQ(layer->getGame()->getRandomStart(), DailyChallenge({mode, kDay}).seed());
        EXPECT_EQ(tagText(), "Daily challenge \u00b7 30/12/2026");
        tapAndSlide("buttonMenu");
        tapAndSlide("buttonMenu");
        ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    }
    // An ordinary game has no tag.
    GameLayer* ordinary = playMode(MoveMode);
    ASSERT_NE(ordinary, nullptr);
    EXPECT_FALSE(ordinary->getDailyChallenge().has_value());
    EXPECT_EQ(find(daily_tag::kName), nullptr);
    EXPECT_NE(Position::of(ordinary->getGame()), headlessStart(MoveMode, kDay));
    // The date in the player's way of writing it.
    ASSERT_TRUE(LanguageSetting::choose("de"));
    EXPECT_NE(daily_tag::text({MoveMode, kDay}).find("30.12.2026"), std::string::npos);
}

TEST_F(DailyFlowTest, TheOrdinaryGameInProgressOutlivesADailyGame) {
    ASSERT_NE(toMenu(), nullptr);
    GameLayer* ordinary = playMode(TimeMode);
    ASSERT_NE(ordinary, nullptr);
    playMoves(ordinary, 2);
    tapAndSlide("buttonMenu");
    tapAndSlide("buttonMenu");
    ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    Game* saved = store()->openGame(TimeMode, 0);
    ASSERT_NE(saved, nullptr);
    const Position kept = Position::of(saved);

    // Played, sent to the background, paused and left for the menu.
    GameLayer* daily = playDaily(TimeMode);
    ASSERT_NE(daily, nullptr);
    playMoves(daily, 3);
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    tapAndSlide("buttonMenu");
    tapAndSlide("buttonMenu");
    ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    saved = store()->openGame(TimeMode, 0);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(Position::of(saved), kept);

    // A daily game played to its end removes nothing either.
    daily = tapDaily();
    ASSERT_NE(daily, nullptr);
    playToTheEnd(daily);
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    tapAndSlide("buttonDone");
    ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    EXPECT_EQ(
        textOf(screenAs<MenuLayer>()->getButtonPlay()->getChildByName(menu_captions::kCaptionName)),
        "Resume");
    GameLayer* resumed = dynamic_cast<GameLayer*>(tapPlay());
    ASSERT_NE(resumed, nullptr);
    EXPECT_FALSE(resumed->getDailyChallenge().has_value());
    EXPECT_EQ(Position::of(resumed->getGame()), kept);
}

TEST_F(DailyFlowTest, ADailyGameHasItsOwnBestAndReplayAndLeavesTheModesBestAlone) {
    ASSERT_NE(toMenu(), nullptr);
    GameServiceManager::getInstance();
    ASSERT_NE(sorvel::test::TestPlugins::user(), nullptr);
    sorvel::test::TestPlugins::user()->loggedIn = true;
    store()->setBestScore(MoveMode, 30);
    GameLayer* layer = playDaily(MoveMode);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(dailyBestLine(), "");
    playMoves(layer, 2);
    endWithScore(layer, 77);

    auto* result = screenAs<ResultLayer>();
    EXPECT_EQ(textOf(result->getTextBest()), "77");
    EXPECT_TRUE(result->getSpriteNewHighScore()->isVisible());
    EXPECT_EQ(tagText(), "Daily challenge \u00b7 30/12/2026");
    EXPECT_EQ(store()->getDailyBest(MoveMode, kDay), 77);
    EXPECT_EQ(store()->getBestScore(MoveMode), 30);
    EXPECT_EQ(store()->getNumberOfCompleteGames(MoveMode), 1);
    EXPECT_EQ(submittedScores(), 0);
    ReplayShelf shelf;
    const std::optional<Replay> replay = Replay::readFromFile(shelf.dailyPath(MoveMode));
    ASSERT_TRUE(replay.has_value());
    EXPECT_EQ(replay->seed, DailyChallenge({MoveMode, kDay}).seed());
    EXPECT_EQ(replay->score, 77);
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(shelf.bestPath(MoveMode)));

    // A worse try the same day keeps the day's best; the menu shows it under the daily button.
    tapAndSlide("buttonReplay");
    endWithScore(screenAs<GameLayer>(), 20);
    EXPECT_EQ(textOf(screenAs<ResultLayer>()->getTextBest()), "77");
    EXPECT_FALSE(screenAs<ResultLayer>()->getSpriteNewHighScore()->isVisible());
    tapAndSlide("buttonDone");
    EXPECT_EQ(dailyBestLine(), "Today 77");
    EXPECT_EQ(Replay::readFromFile(shelf.dailyPath(MoveMode))->score, 77);

    // An ordinary game is weighed against the mode's own best only.
    GameLayer* ordinary = playMode(MoveMode);
    ASSERT_NE(ordinary, nullptr);
    endWithScore(ordinary, 50);
    EXPECT_EQ(textOf(screenAs<ResultLayer>()->getTextBest()), "50");
    EXPECT_EQ(store()->getDailyBest(MoveMode, kDay), 77);
    EXPECT_EQ(submittedScores(), 1);
    tapAndSlide("buttonDone");

    // The next day starts from nothing.
    testNow += 86400;
    chooseMode(TimeMode);
    chooseMode(MoveMode);
    EXPECT_EQ(dailyBestLine(), "");
}

TEST_F(DailyFlowTest, RestartAndReplayPlayTheSameChallengeEvenPastMidnight) {
    testNow = kMidnight + 86399;
    ASSERT_NE(toMenu(), nullptr);
    GameLayer* layer = playDaily(EndlessMode);
    ASSERT_NE(layer, nullptr);
    const Position start = Position::of(layer->getGame());
    ASSERT_EQ(start, headlessStart(EndlessMode, kDay));
    testNow += 60;  // the next day now
    playMoves(layer, 2);
    tapAndSlide("buttonMenu");
    tapAndSlide("buttonRestart");
    layer = screenAs<GameLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(Position::of(layer->getGame()), start);
    EXPECT_EQ(layer->getDailyChallenge(), (DailyChallenge{EndlessMode, kDay}));
    EXPECT_EQ(tagText(), "Daily challenge \u00b7 30/12/2026");
    playMoves(layer, 1);
    endWithScore(layer, 15);
    EXPECT_EQ(store()->getDailyBest(EndlessMode, kDay), 15);
    tapAndSlide("buttonReplay");
    layer = screenAs<GameLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(Position::of(layer->getGame()), start);
    // Left for the menu, the kept game of the day before goes on; once it is over, the new
    // day's challenge comes.
    playMoves(layer, 1);
    const Position left = Position::of(layer->getGame());
    tapAndSlide("buttonMenu");
    tapAndSlide("buttonMenu");
    layer = tapDaily();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(Position::of(layer->getGame()), left);
    EXPECT_EQ(tagText(), "Daily challenge \u00b7 30/12/2026");
    endWithScore(layer, 5);
    tapAndSlide("buttonDone");
    layer = tapDaily();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(Position::of(layer->getGame()), headlessStart(EndlessMode, kDay + 1));
    EXPECT_EQ(tagText(), "Daily challenge \u00b7 31/12/2026");
}

// After every turn the game is kept as its replay so far; played again it is the game on screen,
// so a program stopped at any moment goes on where it was. Left and resumed, the game draws the
// balls it would have drawn: its whole replay, interruptions and all, holds.
TEST_F(DailyFlowTest, ADailyGameIsKeptEveryTurnAndGoesOnWithTheSameBalls) {
    ASSERT_NE(toMenu(), nullptr);
    GameLayer* layer = playDaily(MoveMode);
    ASSERT_NE(layer, nullptr);
    for (int move = 0; move < 3; ++move) {
        playMoves(layer, 1);
        const std::optional<daily_progress::Resumed> kept = daily_progress::open(MoveMode, kDay);
        ASSERT_TRUE(kept.has_value()) << "move " << move;
        EXPECT_EQ(kept->challenge, (DailyChallenge{MoveMode, kDay}));
        EXPECT_EQ(Position::of(kept->game), Position::of(layer->getGame())) << "move " << move;
    }
    const Position left = Position::of(layer->getGame());
    tapAndSlide("buttonMenu");
    tapAndSlide("buttonMenu");
    auto* menu = screenAs<MenuLayer>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(textOf(menu->getButtonDaily()->getChildByName(menu_captions::kCaptionName)),
              "Resume");
    layer = tapDaily();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(Position::of(layer->getGame()), left);
    EXPECT_EQ(layer->getDailyChallenge(), (DailyChallenge{MoveMode, kDay}));
    playMoves(layer, 2);
    layer->onUndoClicked(nullptr, engine::ControlEvent::TouchUpInside);
    advance(0.5);
    playToTheEnd(layer);
    auto* result = screenAs<ResultLayer>();
    ASSERT_NE(result, nullptr);
    ReplayShelf shelf;
    EXPECT_FALSE(shelf.hasDailyInProgress(MoveMode));
    const std::optional<Replay> replay = Replay::readFromFile(shelf.dailyPath(MoveMode));
    ASSERT_TRUE(replay.has_value());
    EXPECT_EQ(replay->score, result->getScore());
    const ReplayVerdict verdict = checkReplay(*replay);
    EXPECT_TRUE(verdict.valid) << verdict.fault;
    tapAndSlide("buttonDone");
    menu = screenAs<MenuLayer>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(textOf(menu->getButtonDaily()->getChildByName(menu_captions::kCaptionName)), "Daily");
}

// A kept game that does not hold is dropped with a log line, and the day's challenge starts
// afresh: a damaged file, another mode's game, a game that has ended, a day out of reach.
TEST_F(DailyFlowTest, AKeptDailyGameThatDoesNotHoldGivesWayToAFreshOne) {
    ASSERT_NE(toMenu(), nullptr);
    ReplayShelf shelf;
    Replay ended;
    ended.mode = TimeMode;
    ended.seed = DailyChallenge{TimeMode, kDay}.seed();
    ended.end = GameEnd::PlayerEnded;
    ended.board = std::string(81, '0');
    Replay otherMode = ended;
    otherMode.end = GameEnd::NotOver;
    otherMode.seed = DailyChallenge{MoveMode, kDay}.seed();
    Replay longAgo = otherMode;
    longAgo.seed = DailyChallenge{TimeMode, kDay - 400}.seed();
    Replay timeGoesBack = otherMode;
    timeGoesBack.seed = ended.seed;
    timeGoesBack.duration = 3;
    timeGoesBack.events = {ReplayEvent{5, ReplayEvent::Kind::Move, Cell(0, 0), Cell(8, 8), 0}};
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"damaged", "sorvel replay 1\nmode 1\n"},
        {"another mode's seed", otherMode.toText()},
        {"ended", ended.toText()},
        {"over a year back", longAgo.toText()},
        {"a step the rules refuse", timeGoesBack.toText()},
    };
    chooseMode(TimeMode);
    std::filesystem::create_directories(
        std::filesystem::path(shelf.dailyInProgressPath(TimeMode)).parent_path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
            c.text, shelf.dailyInProgressPath(TimeMode)));
        log.clear();
        GameLayer* layer = tapDaily();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(Position::of(layer->getGame()), headlessStart(TimeMode, kDay));
        EXPECT_FALSE(shelf.hasDailyInProgress(TimeMode));
        EXPECT_EQ(log.countPrefix("Daily game in progress dropped"), 1)
            << ::testing::PrintToString(log.texts());
        tapAndSlide("buttonMenu");
        tapAndSlide("buttonMenu");
    }
}

}  // namespace
