#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "achievements/Achieve.h"
#include "achievements/LeaderBoard.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "local/GameCatalogue.h"
#include "local/LocalGameServiceStore.h"
#include "local/LocalPlugins.h"
#include "model/Game.h"
#include "model/HeadlessGame.h"
#include "model/Replay.h"
#include "scenes/AchievementsLayer.h"
#include "scenes/GameLayer.h"
#include "scenes/HighScoresLayer.h"
#include "scenes/KeyFlowFixture.h"
#include "scenes/MenuLayer.h"
#include "scenes/NameLayer.h"
#include "scenes/ResultLayer.h"
#include "scenes/SettingsLayer.h"
#include "scenes/WatchLayer.h"
#include "sprites/ToastSprite.h"
#include "state/ReplayPlayer.h"
#include "utils/Utils.h"

namespace sorvel::test {
namespace {

// The game on the local game service of the desktop and the browser, from a fresh installation,
// its leaderboards and achievements opened from the menu's extras, all by keys.
class ServiceScreensFlowTest : public KeyFlowFixture {
  protected:
    ServiceScreensFlowTest() { local::LocalPlugins::registerAll(store, local::gameCatalogue()); }
    ~ServiceScreensFlowTest() override { local::LocalPlugins::unregisterAll(); }

    // A move game ended at once by the end-game flag, with the points given; the result
    // screen is up.
    void endAGame(int points) {
        ASSERT_TRUE(focusOn("itemMoveMode"));
        key(KeyCode::Enter);
        advance(0.6);
        pressControl("buttonPlay");
        auto* layer = screenAs<GameLayer>();
        ASSERT_NE(layer, nullptr);
        layer->getGame()->setScore(points);
        pressControl("buttonFinish");
        confirmByKeys();
        advance(2 * kSlide);  // the result screen, and the name asked for the first time
    }
    // The same, the name kept if asked, then Done: back on the menu.
    void finishAGame(int points) {
        endAGame(points);
        if (screenAs<NameLayer>() != nullptr) {
            key(KeyCode::Back);
            advance(2 * kSlide);  // its slide out, then the result screen's in
        }
        ASSERT_NE(screenAs<ResultLayer>(), nullptr);
        pressControl("buttonDone");
        ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (engine::Node* child : screen()->getChildren()) {
            if (auto* toast = dynamic_cast<ToastSprite*>(child)) {
                texts.push_back(toast->getText());
            }
        }
        return texts;
    }
    // The extras folded out, then the named one pressed; the screen it opens, slid in.
    void openExtra(const std::string& item) {
        ASSERT_TRUE(focusOn("itemExtra"));
        key(KeyCode::Enter);
        advance(0.6);
        ASSERT_TRUE(focusOn(item)) << item;
        key(KeyCode::Enter);
        advance(kSlide);
    }
    std::string labelIn(engine::Node* row, const std::string& name) const {
        auto* label =
            row != nullptr ? dynamic_cast<engine::Label*>(row->getChildByName(name)) : nullptr;
        return label != nullptr ? label->getString() : "<none>";
    }

    std::shared_ptr<local::LocalGameServiceStore> store =
        std::make_shared<local::LocalGameServiceStore>(
            backend->getFolder().file(local::LocalGameServiceStore::kFileName));
};

TEST_F(ServiceScreensFlowTest, AFreshInstallationListsTheFirstGameWithNameAndDate) {
    ASSERT_NE(toMenu(), nullptr);
    finishAGame(35);
    openExtra("itemRank");
    auto* boards = screenAs<HighScoresLayer>();
    ASSERT_NE(boards, nullptr);
    EXPECT_EQ(boards->getPage(), MoveMode);
    engine::Node* first = find("rowRank1", boards);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(labelIn(first, "labelName"), "Player");
    // The newest entry says so in words as well as in its lighter row.
    EXPECT_EQ(labelIn(first, "labelDate"), Utils::getCurrentDateString() + "  NEW");
    EXPECT_FALSE(boards->getLabelEmpty()->isVisible());
    EXPECT_EQ(find("rowRank2", boards), nullptr);

    // The time page has no game yet.
    ASSERT_TRUE(focusOn("itemPageTime"));
    key(KeyCode::Enter);
    EXPECT_EQ(boards->getPage(), TimeMode);
    EXPECT_EQ(focused(), "itemPageTime");  // the focus stays on the pressed pill
    EXPECT_TRUE(boards->getLabelEmpty()->isVisible());
    EXPECT_EQ(find("rowRank1", boards), nullptr);

    // A tap on nothing leaves the page up; its back button closes it and tells the service.
    tapAt(engine::Point(160, 200));
    advance(kSlide);
    EXPECT_EQ(screenAs<HighScoresLayer>(), boards);
    pressControl("buttonBack");
    EXPECT_NE(screenAs<MenuLayer>(), nullptr);
    EXPECT_EQ(log.count("Leaderboard Dialog Dismissed"), 1);
}

// The result screen books the game's replay with its score: the entry keeps a copy of it.
TEST_F(ServiceScreensFlowTest, AListedGameKeepsItsReplay) {
    ASSERT_NE(toMenu(), nullptr);
    finishAGame(35);
    const auto entries = store->entries(LeaderBoard::getinstance()->getLeaderBoardName(MoveMode));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].hints, 0);
    const std::optional<Replay> kept = Replay::readFromFile(store->replayPath(entries[0]));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->mode, MoveMode);
    EXPECT_EQ(kept->score, 35);
}

// A listed game with its replay is watched from its row, all by keys, and the leaderboard is
// back when the watching ends; a game played with hints says so on its row.
TEST_F(ServiceScreensFlowTest, AListedGameIsWatchedFromItsRowAndItsHintsShow) {
    HeadlessGame played(MoveMode, 0x5eed5eed5eedULL);
    while (!played.isOver() && played.playHint()) {
    }
    std::optional<Replay> replay = played.takeReplay();
    ASSERT_TRUE(replay.has_value());
    ASSERT_GT(replay->score, 0);
    ASSERT_TRUE(store->submitScore(LeaderBoard::getinstance()->getLeaderBoardName(MoveMode),
                                   replay->score, "05/05/2027", replay->toText(), 2));
    ASSERT_NE(toMenu(), nullptr);
    openExtra("itemRank");
    auto* boards = screenAs<HighScoresLayer>();
    ASSERT_NE(boards, nullptr);
    engine::Node* first = find("rowRank1", boards);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(labelIn(first, "labelDate"), "05/05/2027  NEW  WITH HINTS");

    ASSERT_TRUE(focusOn("buttonWatch"));
    key(KeyCode::Enter);
    advance(kSlide);
    auto* watch = screenAs<WatchLayer>();
    ASSERT_NE(watch, nullptr);
    for (int taps = 0; taps < 2; ++taps) {
        watch->nextSpeed();
    }
    ASSERT_EQ(watch->getPlayer()->getSpeed(), 4);
    for (int second = 0; second < 600 && !watch->getPlayer()->isFinished(); ++second) {
        advance(1.0);
    }
    ASSERT_TRUE(watch->getPlayer()->isFinished());
    EXPECT_TRUE(watch->getPlayer()->endedAsRecorded());
    EXPECT_EQ(watch->getGame()->getScore(), replay->score);
    key(KeyCode::Back);
    advance(kSlide);
    EXPECT_EQ(screenAs<HighScoresLayer>(), boards);
}

TEST_F(ServiceScreensFlowTest, TheNameIsAskedOnceAndCanBeChangedInTheSettings) {
    ASSERT_NE(toMenu(), nullptr);
    endAGame(35);
    auto* asked = screenAs<NameLayer>();
    ASSERT_NE(asked, nullptr) << "the first listed score asks for a name";
    EXPECT_EQ(asked->getLabelName()->getString(), "Player");
    for (const char* letter : {"keyB", "keyO"}) {
        ASSERT_TRUE(focusOn(letter)) << letter;
        key(KeyCode::Enter);
    }
    EXPECT_EQ(asked->getLabelName()->getString(), "BO_");
    pressControl("buttonDone");
    advance(kSlide);
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    EXPECT_EQ(store->playerName(), "BO");
    ASSERT_EQ(store->entries(store->leaderboardIds().front()).size(), 1u);
    EXPECT_EQ(store->entries(store->leaderboardIds().front()).front().name, "BO");

    // Asked once: the next listed score goes in under the name without a word.
    pressControl("buttonDone");
    finishAGame(50);
    EXPECT_EQ(store->entries(store->leaderboardIds().front()).front().name, "BO");

    // The settings show it and change it: Del on the untouched name clears it whole.
    openExtra("itemSettings");
    ASSERT_NE(screenAs<SettingsLayer>(), nullptr);
    auto* button = findAs<engine::Button>("buttonName", screen());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->getTitle(), "Name: BO");
    pressControl("buttonName");
    ASSERT_NE(screenAs<NameLayer>(), nullptr);
    for (const char* letter : {"keyDel", "keyA", "keySpace", "keyZ"}) {
        ASSERT_TRUE(focusOn(letter)) << letter;
        key(KeyCode::Enter);
    }
    pressControl("buttonDone");
    advance(kSlide);
    ASSERT_NE(screenAs<SettingsLayer>(), nullptr);
    EXPECT_EQ(store->playerName(), "A Z");
    EXPECT_EQ(button->getTitle(), "Name: A Z");
}

TEST_F(ServiceScreensFlowTest, TheNameIsTypedOnAPhysicalKeyboard) {
    ASSERT_NE(toMenu(), nullptr);
    endAGame(10);
    ASSERT_NE(screenAs<NameLayer>(), nullptr);
    EXPECT_TRUE(engine::Director::getInstance()->isTextEntry());
    // Lower case types upper case; characters with no key on the screen are left out.
    headless().typeText("ann-e");
    headless().typeText("\xc3\xa9!");
    runFrames(1);
    headless().eraseText();
    headless().typeText(" b.");
    runFrames(1);
    EXPECT_EQ(screenAs<NameLayer>()->getName(), "ANN- B.");
    pressControl("buttonDone");
    advance(2 * kSlide);
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    EXPECT_EQ(store->playerName(), "ANN- B.");
    // Off the name screen typing is keys again.
    EXPECT_FALSE(engine::Director::getInstance()->isTextEntry());
}

TEST_F(ServiceScreensFlowTest, AnUnlockShowsAToastThatGoesByItself) {
    ASSERT_NE(toMenu(), nullptr);
    endAGame(10);
    ASSERT_NE(screenAs<NameLayer>(), nullptr);
    key(KeyCode::Back);  // keeps the name shown
    advance(2 * kSlide);
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Unlocked: Baby start"}));
    advance(ToastSprite::kSeconds);
    EXPECT_TRUE(toasts().empty());
    // Signed out, nothing unlocks, and nothing says so.
    store->setSignedIn(false);
    pressControl("buttonDone");
    ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    Achieve::getInstance()->reset();
    endAGame(10);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(ServiceScreensFlowTest, APointlessGameIsNotListed) {
    ASSERT_NE(toMenu(), nullptr);
    finishAGame(0);
    openExtra("itemRank");
    auto* boards = screenAs<HighScoresLayer>();
    ASSERT_NE(boards, nullptr);
    EXPECT_EQ(find("rowRank1", boards), nullptr);
    EXPECT_TRUE(boards->getLabelEmpty()->isVisible());
    key(KeyCode::Back);
    advance(kSlide);
    EXPECT_NE(screenAs<MenuLayer>(), nullptr);
}

TEST_F(ServiceScreensFlowTest, AchievementsShowTheirProgressAndWhichAreUnlocked) {
    ASSERT_NE(toMenu(), nullptr);
    finishAGame(20);
    openExtra("itemTrophies");
    auto* trophies = screenAs<AchievementsLayer>();
    ASSERT_NE(trophies, nullptr);
    engine::Node* rows = trophies->getNodeRows();
    ASSERT_EQ(rows->getChildrenCount(), 5u);  // a mode's five
    const struct {
        const char* title;
        const char* progress;
        bool unlocked;
    } expected[] = {
        {"Baby start", "1 / 1 game", true},         {"Good mover", "1 / 10 games", false},
        {"Moving master", "20 / 90 points", false}, {"Star mover", "20 / 100 points", false},
        {"King of move", "20 / 120 points", false},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        engine::Node* row = rows->getChildren()[i];
        EXPECT_EQ(labelIn(row, "labelTitle"), expected[i].title) << i;
        EXPECT_EQ(labelIn(row, "labelProgress"), expected[i].progress) << i;
        // Told apart by a mark, not only by colour.
        EXPECT_NE(row->getChildByName(expected[i].unlocked ? "spriteUnlocked" : "spriteLocked"),
                  nullptr)
            << i;
    }
    EXPECT_TRUE(store->isUnlocked("baby_start"));
    key(KeyCode::Back);
    advance(kSlide);
    EXPECT_NE(screenAs<MenuLayer>(), nullptr);
    EXPECT_EQ(log.count("Achievements Dialog Dismissed."), 1);
}

}  // namespace
}  // namespace sorvel::test
