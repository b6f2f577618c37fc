/*
 * Plays games to their end through the menu, game and result screens, then checks what the result
 * screen shows and books. Some tests launch, save a prepared game into slot 0 and let Play resume
 * it; others start a new game and set its score just before pressing finish. The booking is read
 * back from the store, from Achieve and from the calls recorded by the test social plugin. Order
 * matters: a prepared game is saved before the wait for the menu, and signing in comes before the
 * game ends, because signed out nothing reaches the leaderboard. A second fixture adds readers for
 * the end line, the statistics and the unlock rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "achievements/Achieve.h"
#include "achievements/Achievement.h"
#include "achievements/LeaderBoard.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Sprite.h"
#include "model/Game.h"
#include "scenes/ResultSummary.h"
#include "scenes/ScreenFlowFixture.h"
#include "services/GameServiceManager.h"
#include "support/plugins/TestPlugins.h"
#include "support/plugins/TestSocialPlugin.h"
#include "support/plugins/TestUserPlugin.h"

namespace {

using sorvel::test::TestPlugins;

// Holds the prepared games and the one shared check of a booking. The helpers that use ASSERT
// return void, because a failed ASSERT leaves just the helper it stands in and the calling test
// runs on.
class ResultFlowTest : public sorvel::test::ScreenFlowFixture {
  protected:
    // Signed in, so the service hears the score and the achievements.
    MenuLayer* toMenuSignedIn() {
        // The menu pointer is handed back unchecked, so each caller asserts that it is not null.
        MenuLayer* menu = toMenu();
        signIn();
        return menu;
    }
    static void signIn() {
        // Called for its effect alone, with the result dropped: the manager is asked for before
        // the user plugin is looked up and marked as logged in.
        GameServiceManager::getInstance();
        ASSERT_NE(TestPlugins::user(), nullptr);
        TestPlugins::user()->loggedIn = true;
    }

    // An automatic save of the mode for the menu's Play to resume.
    static void saveForResume(Game* game) { ASSERT_TRUE(store()->saveGame(game, 0)); }

    // A move-mode game with one move left.
    static Game* lastMoveGame() {
        Game* game = Game::create(MoveMode);
        game->generateDefault();
        // One move left, so a single move ends the game. The score of 40 is what the test expects
        // to find booked, which holds as long as that move completes no line.
        game->setCounter(1);
        game->setScore(40);
        return game;
    }

    // An endless game with three empty cells, all announced: the next growth fills the board.
    // Neighbours never match, so no line can form.
    static Game* almostFullGame() {
        Game* game = Game::create(EndlessMode);
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                // Three cells far apart stay open, which leaves 78 of the 81 filled.
                const bool open = (row == 0 && column == 0) || (row == 4 && column == 6) ||
                                  (row == 8 && column == 2);
                if (!open) {
                    // Colours run from 1 to 7. A step along a row changes the sum by 1, up a
                    // column by 3, and on the diagonals by 4 or 2, none of them a multiple of 7,
                    // so touching balls always differ: Cell(0, 1) gets 2, Cell(1, 0) gets 4 and
                    // Cell(1, 1) gets 5.
                    game->addBall(Cell(row, column), (row * 3 + column) % 7 + 1);
                }
            }
        }
        // Runs after the board is filled, when the three open cells are the only places left for
        // the announced balls.
        game->generateNextBalls();
        game->setScore(25);
        return game;
    }

    int submittedScores() const { return TestPlugins::social()->count("submitScore"); }
    int unlocks(const std::string& name) const {
        int n = 0;
        // Looks through the recorded unlock calls and counts those whose first parameter, a string
        // map, carries this id. A call without an achievementId counts as zero, because the end
        // check comes before the value is read.
        for (const auto& call : TestPlugins::social()->callsTo("unlockAchievement")) {
            const auto& info = call.params.at(0).getStringMapValue();
            const auto id = info.find("achievementId");
            n += id != info.end() && id->second == name ? 1 : 0;
        }
        return n;
    }

    // What the result screen booked for a finished game of the mode and score.
    void expectBookedOnce(GameMode mode, int score, const char* firstAchievement) {
        auto* result = screenAs<ResultLayer>();
        ASSERT_NE(result, nullptr);
        // Three scenes: the menu, the game above it and the result on top. A result screen pushed
        // twice would make it deeper.
        EXPECT_EQ(director()->getSceneStackDepth(), 3u);
        EXPECT_EQ(result->getScore(), score);
        EXPECT_EQ(textOf(result->getTextScore()), std::to_string(score));
        // The best equals the score only because no higher best was stored, so callers need a
        // store without earlier games of this mode.
        EXPECT_EQ(textOf(result->getTextBest()), std::to_string(score));
        EXPECT_EQ(store()->getBestScore(mode), score);
        EXPECT_EQ(store()->getNumberOfCompleteGames(mode), 1);
        EXPECT_EQ(submittedScores(), 1);
        const auto calls = TestPlugins::social()->callsTo("submitScore");
        // An ASSERT and not an EXPECT, since the next lines index the first call.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].params.at(0).getStringValue(),
                  LeaderBoard::getinstance()->getLeaderBoardName(mode));
        EXPECT_EQ(calls[0].params.at(1).getIntValue(), score);
        EXPECT_TRUE(Achieve::getInstance()->getAchievement(firstAchievement)->isUnlocked());
        EXPECT_EQ(unlocks(firstAchievement), 1);
        // Booked in order: the achievement check (which saw the counters) before the score
        // goes to the leaderboard.
        std::vector<std::string> order;
        // Keeps just the two kinds of call whose order matters and drops whatever else the plugin
        // heard.
        for (const auto& call : TestPlugins::social()->calls()) {
            if (call.method == "unlockAchievement" || call.method == "submitScore") {
                order.push_back(call.method);
            }
        }
        ASSERT_FALSE(order.empty());
        // Exactly one score was submitted, as checked above, so finding it last proves that every
        // unlock came before it.
        EXPECT_EQ(order.back(), "submitScore");
        EXPECT_EQ(audio()->currentMusic(), "Monkeys Spinning Monkeys.mp3");
        // Only the move and endless modes are spelled out. Another mode yields "mode_?_2.png" and
        // fails the comparison, so a new caller with a third mode has to extend this choice.
        EXPECT_EQ(imageOf(result->getSpriteMode()), std::string("mode_") +
                                                        (mode == MoveMode      ? "move"
                                                         : mode == EndlessMode ? "endless"
                                                                               : "?") +
                                                        "_2.png");
    }
};

// Ends the game by hand after one move, and also checks that slot 0 no longer offers the finished
// game.
TEST_F(ResultFlowTest, TheGameOverButtonBooksTheGameOnce) {
    ASSERT_NE(toMenuSignedIn(), nullptr);
    GameLayer* layer = playMode(MoveMode);
    ASSERT_NE(layer, nullptr);
    playMoves(layer, 1);
    // Set after the move, so exactly 35 is booked whatever the move itself scored.
    layer->getGame()->setScore(35);
    tapConfirmAndSlide("buttonFinish");
    expectBookedOnce(MoveMode, 35, "baby_start");
    EXPECT_FALSE(store()->hasSaveGame(MoveMode, 0));
}

TEST_F(ResultFlowTest, TheCounterRunningOutBooksTheGameOnce) {
    ASSERT_TRUE(launch());
    // Saved right after the launch and before the wait, so the game is in the store by the time
    // Play is pressed.
    saveForResume(lastMoveGame());
    advance(1.0 + kSlide);
    signIn();
    GameLayer* layer = playMode(MoveMode);
    ASSERT_NE(layer, nullptr);
    // Proves that the prepared game was resumed and not a new one started.
    ASSERT_EQ(layer->getGame()->getCounter(), 1);
    ASSERT_TRUE(playOneMove(layer));
    advance(3.0);
    expectBookedOnce(MoveMode, 40, "baby_start");
}

// The one move leaves as many empty cells as before, three, and the three announced balls then
// fill them.
TEST_F(ResultFlowTest, AFullBoardBooksTheGameOnce) {
    ASSERT_TRUE(launch());
    saveForResume(almostFullGame());
    advance(1.0 + kSlide);
    signIn();
    GameLayer* layer = playMode(EndlessMode);
    ASSERT_NE(layer, nullptr);
    // Three empty cells show that the prepared board was resumed; a new game would have far more.
    ASSERT_EQ(layer->getGame()->getEmptyCount(), 3);
    ASSERT_TRUE(playOneMove(layer));
    advance(3.0);
    expectBookedOnce(EndlessMode, 25, "apprentice");
}

// The ways a finished game used to reach the result screen twice.
TEST_F(ResultFlowTest, AGameIsBookedOnceWhateverHappensDuringTheSlideToTheResult) {
    enum Way { GameOverTwice, BackKeyThenResume, TimerDuringSlide, ResultEnteredAgain };
    for (Way way : {GameOverTwice, BackKeyThenResume, TimerDuringSlide, ResultEnteredAgain}) {
        SCOPED_TRACE(way);
        // Gives each pass a fresh installation, so the counts of one at the end belong to this
        // pass alone.
        useFrameSize(engine::Size(640, 960));
        ASSERT_TRUE(launch());
        if (way == TimerDuringSlide) {
            Game* game = Game::create(TimeMode);
            game->generateDefault();
            // One second is left on the clock, so the time runs out while the finish button's
            // slide is already under way.
            game->setCounter(1);
            saveForResume(game);
        }
        advance(1.0 + kSlide);
        signIn();
        const GameMode mode = way == TimerDuringSlide ? TimeMode : MoveMode;
        GameLayer* layer = playMode(mode);
        ASSERT_NE(layer, nullptr);
        // Confirms without waiting for the slide, and the three frames after it leave the slide
        // still running, which is when the second trigger has to arrive.
        ASSERT_TRUE(tapAndConfirm("buttonFinish"));
        runFrames(3);
        switch (way) {
            case GameOverTwice:
                // Pressed again during the slide: no second question, no second booking.
                ASSERT_TRUE(tap("buttonFinish"));
                break;
            case BackKeyThenResume:
                pressBack();
                break;
            case TimerDuringSlide:
                advance(0.2);  // the second's tick finds the counter out
                break;
            case ResultEnteredAgain:
                // Nothing happens during this slide; the second entry is made below, once the
                // result screen stands.
                break;
        }
        advance(1.0);
        ASSERT_NE(screenAs<ResultLayer>(), nullptr);
        if (way == BackKeyThenResume) {
            // The back key on the result screen is Done: to the menu.
            backAndSlide();
            ASSERT_NE(screenAs<MenuLayer>(), nullptr);
        } else if (way == ResultEnteredAgain) {
            // Covering the result with an empty scene and uncovering it makes the same layer enter
            // a second time, which must not book again.
            director()->pushScene(engine::Scene::create());
            runFrames(2);
            director()->popScene();
            advance(1.0);
            ASSERT_NE(screenAs<ResultLayer>(), nullptr);
        }
        // Time for a late second booking to show up before the counts are read.
        advance(2.0);
        EXPECT_EQ(store()->getNumberOfCompleteGames(mode), 1);
        EXPECT_EQ(submittedScores(), 1);
    }
}

// Round 0 raises the best from 0 to 60 and shows the badge. Round 1 scores 60 against a best of
// 60, which is no improvement, so the badge stays hidden while the count of finished games still
// goes up to 2.
TEST_F(ResultFlowTest, ANewBestShowsTheBadgeAnEqualScoreDoesNot) {
    ASSERT_NE(toMenu(), nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        GameLayer* layer = playMode(EndlessMode);
        ASSERT_NE(layer, nullptr);
        layer->getGame()->setScore(60);
        tapConfirmAndSlide("buttonFinish");
        auto* result = screenAs<ResultLayer>();
        ASSERT_NE(result, nullptr);
        advance(ResultLayer::kNewScoreSeconds);  // the badge's pop
        engine::Sprite* badge = result->getSpriteNewHighScore();
        EXPECT_EQ(badge->isVisible(), round == 0);
        EXPECT_FLOAT_EQ(badge->getScale(), 1.0f);
        EXPECT_EQ(badge->getOpacity(), 255);
        EXPECT_EQ(textOf(result->getTextBest()), "60");
        EXPECT_EQ(store()->getBestScore(EndlessMode), 60);
        EXPECT_EQ(store()->getNumberOfCompleteGames(EndlessMode), round + 1);
        tapAndSlide("buttonDone");
        ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    }
    // Nobody signed in: the counters above are kept, the leaderboard hears nothing.
    EXPECT_EQ(submittedScores(), 0);
    EXPECT_TRUE(log.contains("GameService is not Logged in. Return!"));
}

TEST_F(ResultFlowTest, ReplayStartsTheSameModeAndDoneReturnsToTheMenu) {
    MenuLayer* menu = toMenu();
    ASSERT_NE(menu, nullptr);
    GameLayer* layer = playMode(ActionMode);
    ASSERT_NE(layer, nullptr);
    // Kept to tell the new game from the old one. After the restart the pointer is only compared,
    // never followed.
    Game* finished = layer->getGame();
    finished->setScore(15);
    tapConfirmAndSlide("buttonFinish");
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    // Drops the sounds heard so far, so the order checked below can come only from pressing
    // replay.
    audio()->clear();
    ASSERT_TRUE(tap("buttonReplay"));
    runFrames(1);
    // Restarted at once, so the new board is what the slide uncovers.
    EXPECT_NE(layer->getGame(), finished);
    EXPECT_NE(screenAs<ResultLayer>(), nullptr);
    advance(kSlide);
    // The same layer is back on top, now holding another game; replay does not build a second game
    // screen.
    ASSERT_EQ(screenAs<GameLayer>(), layer);
    EXPECT_NE(layer->getGame(), finished);
    EXPECT_EQ(layer->getGame()->getGameMode(), ActionMode);
    EXPECT_EQ(layer->getGame()->getScore(), 0);
    EXPECT_EQ(audio()->currentMusic(), "Sorvel.mp3");
    EXPECT_TRUE(heardBefore("PlayEffect button_press.mp3", "PlayMusic Sorvel.mp3"));
    tapConfirmAndSlide("buttonFinish");
    tapAndSlide("buttonDone");
    EXPECT_EQ(screenAs<MenuLayer>(), menu);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    // The replayed game was finished at score 0 and still counts as a complete game.
    EXPECT_EQ(store()->getNumberOfCompleteGames(ActionMode), 2);
    EXPECT_EQ(audio()->currentMusic(), "menu.mp3");
}

TEST_F(ResultFlowTest, ResetClearsTheCountersAndAchievementsButNotTheShownNumbers) {
    ASSERT_NE(toMenuSignedIn(), nullptr);
    GameLayer* layer = playMode(MoveMode);
    ASSERT_NE(layer, nullptr);
    layer->getGame()->setScore(120);
    tapConfirmAndSlide("buttonFinish");
    auto* result = screenAs<ResultLayer>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(Achieve::getInstance()->getAchievement("king_of_move")->isUnlocked());
    // Reset must reach the store, Achieve and the social service. The labels keep 120 because they
    // show the game just played and are not refreshed.
    ASSERT_TRUE(tapAndConfirm("buttonResetAchievements"));
    for (GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
        EXPECT_EQ(store()->getBestScore(mode), 0);
        EXPECT_EQ(store()->getNumberOfCompleteGames(mode), 0);
    }
    EXPECT_FALSE(Achieve::getInstance()->getAchievement("king_of_move")->isUnlocked());
    EXPECT_EQ(Achieve::getInstance()->getPropertyValue("max_score_move"), 0);
    EXPECT_EQ(TestPlugins::social()->count("resetAchievements"), 1);
    EXPECT_EQ(textOf(result->getTextScore()), "120");
    EXPECT_EQ(textOf(result->getTextBest()), "120");
}

// What the result screen says beyond the score, from known games.
class ResultSummaryTest : public ResultFlowTest {
  protected:
    std::string endLine() { return textOf(find(result_summary::kEndLabel)); }
    std::string statsLine() { return textOf(find(result_summary::kStatsLabel)); }
    // Collects the row texts in the order of the holder's children. Pictures share the holder and
    // are skipped by name, and a missing holder gives an empty list, the same as no unlocks.
    std::vector<std::string> unlockRows() {
        std::vector<std::string> rows;
        if (engine::Node* holder = find(result_summary::kUnlocksNode)) {
            for (engine::Node* child : holder->getChildren()) {
                if (child->getName() == result_summary::kUnlockLabel) {
                    rows.push_back(textOf(child));
                }
            }
        }
        return rows;
    }

    // The world box of a node's content, rotation included.
    static engine::Rect worldBox(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Point corners[] = {
            {0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
        // Starts from impossible extremes so the first corner replaces all four. Every corner is
        // needed once a node is turned: one of 100 by 20 turned a quarter gets a box of 20 by 100.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const engine::Point& corner : corners) {
            const engine::Point p = node->convertToWorldSpace(corner);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        return engine::Rect(left, bottom, right - left, top - bottom);
    }
};

TEST_F(ResultSummaryTest, SaysWhyEachGameEnded) {
    enum Ending { Finished, MovesOut, BoardFull, TimeOut };
    // The end line is compared in full, while lastStat is just the tail of the statistics line, so
    // a case can leave the exact playing time open.
    struct Case {
        Ending ending;
        GameMode mode;
        const char* line;
        const char* lastStat;
    };
    const Case cases[] = {
        {Finished, ActionMode, "You ended the game", "0:00 played"},
        {MovesOut, MoveMode, "No moves left", "1 move"},
        {BoardFull, EndlessMode, "The board is full", "played"},
        {TimeOut, TimeMode, "Time is up", "played"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(launch());
        if (c.ending == MovesOut) {
            saveForResume(lastMoveGame());
        } else if (c.ending == BoardFull) {
            saveForResume(almostFullGame());
        } else if (c.ending == TimeOut) {
            Game* game = Game::create(TimeMode);
            game->generateDefault();
            game->setCounter(1);
            game->setDuration(119);
            saveForResume(game);
        }
        advance(1.0 + kSlide);
        GameLayer* layer = playMode(c.mode);
        ASSERT_NE(layer, nullptr);
        if (c.ending == Finished) {
            tapConfirmAndSlide("buttonFinish");
        } else if (c.ending == TimeOut) {
            advance(3.0);  // the last second, then the tick that finds none left
        } else {
            ASSERT_TRUE(playOneMove(layer));
            advance(3.0);
        }
        ASSERT_NE(screenAs<ResultLayer>(), nullptr);
        EXPECT_EQ(endLine(), c.line);
        const std::string stats = statsLine();
        // Compares as many characters from the end as lastStat has: for "1 move" the last six.
        EXPECT_EQ(stats.substr(stats.size() - std::strlen(c.lastStat)), c.lastStat) << stats;
        useFrameSize(engine::Size(640, 960));  // a fresh installation for the next case
    }
}

TEST_F(ResultSummaryTest, CountsTheLinesBallsAndMovesOfTheGame) {
    ASSERT_TRUE(launch());
    // Four roses in the bottom row and a fifth above them that can step into the gap.
    Game* game = Game::create(MoveMode);
    // Columns 0 to 3 of row 0 hold colour 1. Moving the ball from Cell(1, 4) to Cell(0, 4) makes
    // five in a row: one line, five balls, score 5.
    for (int column = 0; column < 4; ++column) {
        game->addBall(Cell(0, column), 1);
    }
    game->addBall(Cell(1, 4), 1);
    // A ball of another colour outlives the line, so there is still something to move for the
    // second move.
    game->addBall(Cell(8, 8), 2);
    game->generateNextBalls();
    game->setCounter(60);
    saveForResume(game);
    advance(1.0 + kSlide);
    GameLayer* layer = playMode(MoveMode);
    ASSERT_NE(layer, nullptr);
    tapAt(worldOf(layer->getBoard(), Cell(1, 4)));
    // A frame between the taps lets the ball be picked before its target is tapped.
    runFrames(1);
    tapAt(worldOf(layer->getBoard(), Cell(0, 4)));
    advance(2.0);
    // Stops here if the line was not made, since the statistics below would then mean nothing.
    ASSERT_EQ(layer->getGame()->getScore(), 5);
    playMoves(layer, 1);
    tapConfirmAndSlide("buttonFinish");
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    EXPECT_EQ(statsLine(), "1 line \u00b7 5 balls \u00b7 2 moves");
}

TEST_F(ResultSummaryTest, ListsTheAchievementsThisGameUnlocked) {
    ASSERT_NE(toMenuSignedIn(), nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        GameLayer* layer = playMode(MoveMode);
        ASSERT_NE(layer, nullptr);
        // A score of 95 passes the mark at 90 but not the one at 100. In round 1 the first-game
        // achievement is already held and 10 reaches no mark, so the list is empty.
        layer->getGame()->setScore(round == 0 ? 95 : 10);
        tapConfirmAndSlide("buttonFinish");
        ASSERT_NE(screenAs<ResultLayer>(), nullptr);
        if (round == 0) {
            // The first game of the mode and a score past 90: two unlocks, each with its mode's
            // picture.
            EXPECT_EQ(unlockRows(), (std::vector<std::string>{"Unlocked: Baby start",
                                                              "Unlocked: Moving master"}));
            engine::Node* picture = find(result_summary::kUnlockPicture);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(imageOf(dynamic_cast<engine::Sprite*>(picture)), "mode_move.png");
        } else {
            EXPECT_TRUE(unlockRows().empty()) << ::testing::PrintToString(unlockRows());
        }
        tapAndSlide("buttonDone");
    }
}

TEST_F(ResultSummaryTest, MoreUnlocksThanRowsEndInACount) {
    ASSERT_NE(toMenuSignedIn(), nullptr);
    GameLayer* layer = playMode(MoveMode);
    ASSERT_NE(layer, nullptr);
    layer->getGame()->setScore(120);  // the first game, 90, 100 and 120: four unlocks
    tapConfirmAndSlide("buttonFinish");
    // One unlock is named and the other three are folded into the count, 1 + 3 = 4. The two
    // unlocks of the test above fit without folding.
    EXPECT_EQ(unlockRows(),
              (std::vector<std::string>{"Unlocked: Baby start", "and 3 more unlocked"}));
}

TEST_F(ResultSummaryTest, SignedOutNothingIsListedAsUnlocked) {
    ASSERT_NE(toMenu(), nullptr);
    GameLayer* layer = playMode(MoveMode);
    ASSERT_NE(layer, nullptr);
    // The same score that lists two unlocks when signed in, so signing in is the only difference.
    layer->getGame()->setScore(95);
    tapConfirmAndSlide("buttonFinish");
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    EXPECT_TRUE(unlockRows().empty());
}

// The ribbon of a new best stays clear of the score, however long, in short and tall windows.
TEST_F(ResultSummaryTest, TheNewBestRibbonNeverCoversTheScore) {
    for (float height : {960.0f, 1138.0f}) {
        for (int score : {100, 9999, 99999, 9999999}) {
            SCOPED_TRACE(std::to_string(score) + " at " + std::to_string(height));
            // A fresh installation for each pass, so every score is a new best, even 100 at the
            // second height after 9999999 at the first.
            useFrameSize(engine::Size(640, height));
            ASSERT_NE(toMenu(), nullptr);
            GameLayer* layer = playMode(EndlessMode);
            ASSERT_NE(layer, nullptr);
            layer->getGame()->setScore(score);
            tapConfirmAndSlide("buttonFinish");
            auto* result = screenAs<ResultLayer>();
            ASSERT_NE(result, nullptr);
            // Waits out the badge's pop, so the ribbon is measured at its final size.
            advance(ResultLayer::kNewScoreSeconds);
            ASSERT_TRUE(result->getSpriteNewHighScore()->isVisible());
            const engine::Rect ribbon = worldBox(result->getSpriteNewHighScore());
            // The cast gives both entries one type, which the braced list needs. The end line is
            // checked along with the score because the ribbon may cover neither.
            for (engine::Node* text : {static_cast<engine::Node*>(result->getTextScore()),
                                       find(result_summary::kEndLabel)}) {
                const engine::Rect box = worldBox(text);
                EXPECT_FALSE(ribbon.intersects(box))
                    << text->getName() << " " << box.origin.x << "," << box.origin.y << " "
                    << box.size.width << "x" << box.size.height;
            }
            // Still on the screen.
            const engine::Size window = director()->getWinSize();
            EXPECT_GE(ribbon.origin.x, 0);
            EXPECT_LE(ribbon.origin.x + ribbon.size.width, window.width);
        }
    }
}

}  // namespace
