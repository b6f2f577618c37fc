/*
 * Walks through the menu and the screens reached from it by tapping named controls and letting
 * simulated time pass, then checks positions, visibility, saved games, opened addresses and calls
 * to the test plugins. Cases start at the splash, and those that need saved games on the load
 * screen store them before the menu appears. Waits are chosen to land inside or after an
 * animation, so changing a duration in the menu means changing the waits here. The last case runs
 * whole round trips twice and compares the number of live objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/media/BitmapFont.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Scale9Sprite.h"
#include "model/Game.h"
#include "scenes/ScreenFlowFixture.h"
#include "sorvel/GameConfig.h"
#include "sprites/LogoSprite.h"
#include "support/plugins/TestPlugins.h"
#include "support/plugins/TestSocialPlugin.h"
#include "support/plugins/TestUserPlugin.h"

namespace {

using sorvel::test::TestPlugins;

class MenuFlowTest : public sorvel::test::ScreenFlowFixture {
  protected:
    // The enum value is used as the child's index, so the items in the mode menu must stand in the
    // order of GameMode. The result is null if the child at that place is not a MenuItem.
    engine::MenuItem* modeItem(MenuLayer* menu, GameMode mode) {
        return dynamic_cast<engine::MenuItem*>(menu->getMenuMode()->getChildren().at(mode));
    }
};

TEST_F(MenuFlowTest, TheSplashHandsOverToTheMenuWhichShowsNoButtonsUntilAModeIsChosen) {
    MenuLayer* menu = toMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    EXPECT_EQ(log.countPrefix("Assert failed"), 0);
    EXPECT_EQ(audio()->currentMusic(), "menu.mp3");
    ASSERT_NE(menu->getButtonPlay(), nullptr);
    ASSERT_NE(menu->getSpareButtonPlay(), nullptr);
    // The file's buttons are hidden, the spares wait one screen to the left.
    EXPECT_FALSE(menu->getButtonPlay()->isVisible());
    EXPECT_FALSE(menu->getButtonLoad()->isVisible());
    EXPECT_FLOAT_EQ(menu->getSpareButtonPlay()->getPositionX(), MenuLayer::kPlayX - 320);
    EXPECT_FLOAT_EQ(menu->getSpareButtonLoad()->getPositionX(), MenuLayer::kLoadX - 320);
    // The animated logo took the file's sprite's place.
    EXPECT_NE(dynamic_cast<LogoSprite*>(menu->getSpriteLogo()), nullptr);
    EXPECT_EQ(menu->getSpriteLogo()->getParent(), menu->getNodeTop());
    EXPECT_EQ(log.countPrefix("ads size height "), 1);
    EXPECT_FLOAT_EQ(menu->getAdsBackground()->getContentSize().width, 320.0f);
}

// Each choice slides the buttons in from the side of the new mode: a higher mode from the
// right, a lower from the left, the first always from the right.
TEST_F(MenuFlowTest, EachModeChoiceSlidesThePlayAndLoadButtonsFromItsSide) {
    MenuLayer* menu = toMenu();
    ASSERT_NE(menu, nullptr);
    struct Step {
        GameMode mode;
        bool fromRight;
    };
    // After the first choice the steps go down from Endless to Action and from Action to Time,
    // then up from Time to Action, so both directions are seen.
    const Step steps[] = {{MoveMode, true},
                          {EndlessMode, true},
                          {ActionMode, false},
                          {TimeMode, false},
                          {ActionMode, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(modeWord(step.mode));
        ASSERT_TRUE(tap(std::string("item") + modeWord(step.mode) + "Mode"));
        // The three waits add up to 0.1, 0.4 and 0.6 s: still on the way in, past the landing
        // place, and at rest after the half second.
        advance(0.1);
        // Fetched after the tap, because the two pairs of buttons trade roles with a choice:
        // getButtonPlay() names the one coming in and getSpareButtonPlay() the one that left. A
        // pointer taken before the tap could be the wrong one.
        engine::Button* play = menu->getButtonPlay();
        if (step.fromRight) {
            EXPECT_GT(play->getPositionX(), MenuLayer::kPlayX);
        } else {
            EXPECT_LT(play->getPositionX(), MenuLayer::kPlayX);
        }
        // Eased back out over half a second: past the landing place before it settles there.
        advance(0.3);
        if (step.fromRight) {
            EXPECT_LT(play->getPositionX(), MenuLayer::kPlayX);
        } else {
            EXPECT_GT(play->getPositionX(), MenuLayer::kPlayX);
        }
        advance(0.2);
        EXPECT_FLOAT_EQ(menu->getButtonPlay()->getPositionX(), MenuLayer::kPlayX);
        EXPECT_FLOAT_EQ(menu->getButtonLoad()->getPositionX(), MenuLayer::kLoadX);
        EXPECT_TRUE(menu->getButtonPlay()->isVisible());
        EXPECT_EQ(menu->getGameMode(), step.mode);
        for (GameMode other : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
            // The item of the chosen mode is disabled, so a mode cannot be chosen twice running.
            // For that reason no two neighbouring steps name the same mode.
            EXPECT_EQ(modeItem(menu, other)->isEnabled(), other != step.mode) << other;
        }
        // The buttons that left are off screen.
        EXPECT_FALSE(
            engine::Rect(0, 0, 320, 480)
                .containsPoint(menu->getSpareButtonPlay()->convertToWorldSpace(engine::Point())));
    }
}

TEST_F(MenuFlowTest, PlayStartsANewGameOrResumesTheAutomaticSaveOfEachMode) {
    MenuLayer* menu = toMenu();
    ASSERT_NE(menu, nullptr);
    // An automatic save that cannot be read counts as none: a new game starts.
    for (GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
            "not a saved game", store()->makeFilePath(mode, 0)));
    }
    for (GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
        SCOPED_TRACE(modeWord(mode));
        GameLayer* layer = playMode(mode);
        ASSERT_NE(layer, nullptr);
        Game* fresh = layer->getGame();
        EXPECT_EQ(fresh->getGameMode(), mode);
        EXPECT_EQ(fresh->getBallCount(), 3);
        EXPECT_EQ(fresh->getNextBallCount(), 3);
        playMoves(layer, 2);
        // The mark sits on this screen object. Comparing addresses later would prove nothing,
        // since a new screen may be given the memory of the one that was freed.
        markSeen(layer);
        // Left through the pause dialog; the automatic save holds the position before the
        // last move.
        backAndSlide();
        ASSERT_NE(screenAs<PauseLayer>(), nullptr);
        tapAndSlide("buttonMenu");
        ASSERT_EQ(screenAs<MenuLayer>(), menu);
        // Read before Play is pressed, so the comparison is with what the file held at that
        // moment.
        Game* saved = store()->openGame(mode, 0);
        ASSERT_NE(saved, nullptr);
        // This reference keeps the game alive through the frames that tapPlay() runs. It is given
        // back below, after the last comparison.
        saved->retain();
        tapPlay();
        auto* resumed = screenAs<GameLayer>();
        ASSERT_NE(resumed, nullptr);
        EXPECT_FALSE(isMarkedSeen(resumed)) << "a new screen, not the one left";
        // The index runs over the 9 by 9 board row by row: cell 40 is row 4, column 4.
        for (int cell = 0; cell < 81; ++cell) {
            EXPECT_EQ(resumed->getGame()->getValue(cell / 9, cell % 9),
                      saved->getValue(cell / 9, cell % 9))
                << cell;
        }
        EXPECT_EQ(resumed->getGame()->getScore(), saved->getScore());
        EXPECT_EQ(resumed->getGame()->getCounter(), saved->getCounter());
        saved->release();
        // Leaves the resumed game the same way, so that the next mode starts from the menu again.
        backAndSlide();
        tapAndSlide("buttonMenu");
        ASSERT_EQ(screenAs<MenuLayer>(), menu);
    }
}

TEST_F(MenuFlowTest, LoadListsTheFiveSlotsOfTheModeWithTheirDates) {
    ASSERT_TRUE(launch());
    for (int slot : {1, 4}) {
        Game* game = Game::create(TimeMode);
        game->generateDefault();
        // 3725 s is 1 h 2 min 5 s and is listed as "1:02", while 59 s is listed as "0:00": hours
        // and minutes, with the seconds dropped.
        game->setDuration(slot == 1 ? 3725 : 59);
        ASSERT_TRUE(store()->saveGame(game, slot));
    }
    // A slot that cannot be read is shown empty.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
        "not a saved game", store()->makeFilePath(TimeMode, 2)));
    advance(1.0 + kSlide);
    chooseMode(TimeMode);
    auto* slots = dynamic_cast<LoadLayer*>(tapLoad());
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->getLoadMode(), TimeMode);
    EXPECT_EQ(slots->getScreenMode(), LoadLayer::LoadScreen);
    // Taken from the stored game, so the test needs no knowledge of how the date is written. Both
    // games were saved just now, and the same date is expected of each.
    const std::string today = store()->openGame(TimeMode, 1)->getLastModified();
    for (int i = 0; i < LoadLayer::kSlots; ++i) {
        SCOPED_TRACE(i + 1);
        // The screen counts its slots from 0 and the store from 1, as slot 0 is the automatic
        // save. So i = 0 and i = 3 are the slots 1 and 4 filled above, and i = 1 is the unreadable
        // slot 2.
        const bool filled = i == 0 || i == 3;
        EXPECT_EQ(slots->getSlotButton(i)->isEnabled(), filled);
        EXPECT_EQ(slots->getDeleteButton(i)->isVisible(), filled);
        engine::Node* date = slots->getDateLabel(i);
        // An empty slot has no date label at all, so the label may be read only where the slot is
        // filled.
        ASSERT_EQ(date != nullptr, filled);
        if (filled) {
            EXPECT_EQ(textOf(date), (i == 0 ? "1:02 " : "0:00 ") + today);
            EXPECT_FLOAT_EQ(date->getScale(), 0.7f);
            EXPECT_EQ(date->getPosition(), engine::Point(LoadLayer::kDateX, LoadLayer::kDateY));
            // In the slots' bitmap font, left-aligned, unwrapped.
            auto* text = dynamic_cast<engine::BitmapFontLabel*>(date);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->getFont(), engine::BitmapFont::get("load-time-font.fnt"));
            EXPECT_EQ(text->getAlignment(), engine::TextHAlignment::Left);
            EXPECT_FLOAT_EQ(text->getWidth(), 0.0f);
            EXPECT_EQ(text->getImageOffset(), engine::Point());
        }
    }
    // The back key, as the back button, returns to the menu.
    backAndSlide();
    EXPECT_NE(screenAs<MenuLayer>(), nullptr);
}

TEST_F(MenuFlowTest, ExtraFoldsThreeItemsOutAndInAndADoublePressEndsFoldedIn) {
    MenuLayer* menu = toMenu();
    ASSERT_NE(menu, nullptr);
    // The places are measured from the Extra item: unfolded, the three stand 42, 76 and 110 to its
    // right, and folded in they all lie at its own position.
    const float home = menu->getItemExtra()->getPositionX();
    engine::MenuItem* const items[] = {menu->getItemSettings(), menu->getItemRank(),
                                       menu->getItemTrophies()};
    for (engine::MenuItem* item : items) {
        EXPECT_FALSE(item->isVisible());
        EXPECT_FALSE(item->isEnabled());
    }
    ASSERT_TRUE(tap("itemExtra"));
    // Folding out eases back out: each item passes its place before it settles there.
    advance(0.25);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(items[i]->getPositionX(), home + 34.0f * static_cast<float>(i) + 42.0f);
    }
    // With the 0.25 s before, this makes 0.35 s, enough for the fold to end. Other cases wait the
    // same 0.35 s in one go before they tap an unfolded item.
    advance(0.1);
    EXPECT_TRUE(menu->isExtrasVisible());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(items[i]->isVisible());
        EXPECT_TRUE(items[i]->isEnabled());
        EXPECT_FLOAT_EQ(items[i]->getPositionX(), home + 34.0f * static_cast<float>(i) + 42.0f);
    }
    // The three presses come only two frames apart, with no wait for a fold to end between them.
    // Whatever the later ones meet, the items must finish folded in, with none left halfway or
    // still enabled.
    ASSERT_TRUE(tap("itemExtra"));
    runFrames(2);
    ASSERT_TRUE(tap("itemExtra"));
    runFrames(2);
    ASSERT_TRUE(tap("itemExtra"));
    // Folding in eases back in: disabled at once, each item first draws back from the Extra.
    advance(0.1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(items[i]->isEnabled());
        EXPECT_GT(items[i]->getPositionX(), home + 34.0f * static_cast<float>(i) + 42.0f);
    }
    advance(0.25);
    EXPECT_FALSE(menu->isExtrasVisible());
    for (engine::MenuItem* item : items) {
        EXPECT_FALSE(item->isVisible());
        EXPECT_FALSE(item->isEnabled());
        EXPECT_FLOAT_EQ(item->getPositionX(), home);
    }
}

TEST_F(MenuFlowTest, RateAndSocialOpenTheConfiguredAddresses) {
    ASSERT_NE(toMenu(), nullptr);
    ASSERT_TRUE(tap("itemRate"));
    runFrames(1);
    // Set after the first tap, so the store address opens at once and leaves a single entry. The
    // social tap then leaves two, as the refused page address is recorded as well as the web
    // address tried after it.
    headless().setOpenUrlResult(false);  // no social app: the web page instead
    ASSERT_TRUE(tap("itemFacebook"));
    runFrames(1);
    const std::string id = sorvel::config::kSocialPageId;
    EXPECT_EQ(
        headless().getOpenedUrls(),
        (std::vector<std::string>{std::string(sorvel::config::kStoreAddress) +
                                      "/store/apps/details?id=" + sorvel::config::kPackageId,
                                  "fb://page/" + id, sorvel::config::kSocialWebAddress + id}));
}

TEST_F(MenuFlowTest, TrophiesAndRankingSignInFirstThenShowTheService) {
    ASSERT_NE(toMenu(), nullptr);
    ASSERT_TRUE(tap("itemExtra"));
    advance(0.35);
    ASSERT_TRUE(tap("itemTrophies"));
    runFrames(1);
    // The first tap only starts a sign-in: one login waits and the service has not been shown.
    EXPECT_EQ(TestPlugins::user()->waitingLogins(), 1u);
    EXPECT_EQ(TestPlugins::social()->count("showAchievements"), 0);
    TestPlugins::user()->replyLogin(0);
    ASSERT_TRUE(tap("itemTrophies"));
    runFrames(1);
    ASSERT_TRUE(tap("itemRank"));
    runFrames(1);
    // The one call comes from the tap made after the sign-in. If the first tap were remembered and
    // carried out on the reply, the count would be 2.
    EXPECT_EQ(TestPlugins::social()->count("showAchievements"), 1);
    EXPECT_EQ(TestPlugins::social()->count("showLeaderboards"), 1);
}

TEST_F(MenuFlowTest, SettingsOpensOverTheMenuAndItsBackReturnsWithTheExtrasAsTheyWere) {
    MenuLayer* menu = toMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(tap("itemExtra"));
    advance(0.35);
    tapAndSlide("itemSettings");
    ASSERT_NE(screenAs<SettingsLayer>(), nullptr);
    // Settings lies on top of the menu in the scene stack. The menu stays below it, which is how
    // the same object comes back with its extras still folded out.
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    tapAndSlide("buttonBack");
    EXPECT_EQ(screenAs<MenuLayer>(), menu);
    EXPECT_TRUE(menu->isExtrasVisible());
    EXPECT_EQ(audio()->currentMusic(), "menu.mp3");
}

TEST_F(MenuFlowTest, TheBackKeyEndsTheApplicationOnlyOnTheMenu) {
    ASSERT_NE(toMenu(), nullptr);
    chooseMode(MoveMode);
    tapLoad();
    ASSERT_NE(screenAs<LoadLayer>(), nullptr);
    // Only one frame is run after the key, so that the end request is checked before the slide
    // back brings the menu up. With the slide included, the menu could no longer be told from the
    // load screen as the one that heard the key.
    pressBack();
    runFrames(1);
    EXPECT_FALSE(headless().isEndRequested()) << "the load screen heard it, not the menu";
    advance(kSlide);
    ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    EXPECT_EQ(log.count("key back clicked"), 0);
    pressBack();
    runFrames(1);
    EXPECT_EQ(log.count("key back clicked"), 1);
    // It asks first; quitting ends the application.
    EXPECT_FALSE(headless().isEndRequested());
    // Gives the question time to open before it is answered.
    advance(0.25);
    ASSERT_TRUE(answer(true));
    EXPECT_TRUE(headless().isEndRequested());
}

// Every screen reached from the menu and left again leaves nothing behind (the second round
// finds the picture and font caches the first one filled).
TEST_F(MenuFlowTest, ReturningToTheMenuFromAnyScreenLeaksNothing) {
    MenuLayer* menu = toMenu();
    ASSERT_NE(menu, nullptr);
    // Chosen once for all the flows: they return to this same menu, which keeps the mode, so Play
    // and Load can be tapped without choosing again.
    chooseMode(EndlessMode);
    const auto throughLoad = [&] {
        tapLoad();
        backAndSlide();
    };
    const auto throughSettings = [&] {
        ASSERT_TRUE(tap("itemExtra"));
        advance(0.35);
        tapAndSlide("itemSettings");
        tapAndSlide("buttonBack");
        // Folds the extras in again, so the flow ends in the state it began in. Left unfolded, the
        // second run's first tap would fold them in and itemSettings could not be reached.
        ASSERT_TRUE(tap("itemExtra"));
        advance(0.35);
    };
    const auto throughGame = [&] {
        // This may be a new game or one resumed from an earlier run, because leaving through the
        // pause dialog keeps the automatic save.
        GameLayer* layer = dynamic_cast<GameLayer*>(tapPlay());
        ASSERT_NE(layer, nullptr);
        playMoves(layer, 1);
        backAndSlide();
        tapAndSlide("buttonSettings");
        backAndSlide();
        backAndSlide();
        tapAndSlide("buttonSave");
        // Slot 2 holds a game (saved below): saving over it asks first.
        tapAndSlide("buttonSlot2");
        ASSERT_TRUE(answer(true));
        advance(kSlide);
        backAndSlide();
        tapAndSlide("buttonMenu");
    };
    const auto throughResult = [&] {
        tapPlay();
        tapConfirmAndSlide("buttonFinish");
        ASSERT_NE(screenAs<ResultLayer>(), nullptr);
        tapAndSlide("buttonDone");
    };
    // The flows above are only defined so far and first run in the loop below, so slots 1 and 2
    // are filled in time for them.
    Game* saved = Game::create(EndlessMode);
    saved->generateDefault();
    ASSERT_TRUE(store()->saveGame(saved, 1));
    ASSERT_TRUE(store()->saveGame(saved, 2));
    const auto throughSlot = [&] {
        tapLoad();
        tapAndSlide("buttonSlot1");
        ASSERT_NE(screenAs<GameLayer>(), nullptr);
        backAndSlide();
        tapAndSlide("buttonMenu");
    };
    // Restarting leads into a running game, so this flow leaves through the pause dialog, unlike
    // the result flow, which ends with Done.
    const auto throughReplayAndRestart = [&] {
        tapPlay();
        tapConfirmAndSlide("buttonFinish");
        tapAndSlide("buttonReplay");
        ASSERT_NE(screenAs<GameLayer>(), nullptr);
        backAndSlide();
        tapAndSlide("buttonRestart");
        backAndSlide();
        tapAndSlide("buttonMenu");
    };
    int round = 0;
    for (const std::function<void()>& flow :
         std::vector<std::function<void()>>{throughLoad, throughSettings, throughGame,
                                            throughResult, throughSlot, throughReplayAndRestart}) {
        flow();
        // A failed ASSERT inside a flow returns from that lambda only, not from the test. This
        // check stops the test if the flow broke off on some other screen.
        ASSERT_EQ(screenAs<MenuLayer>(), menu);
        // Lets what is still running after the slide come to an end. The same wait stands before
        // both counts, so they compare the menu in the same state of rest.
        advance(1.0);
        const std::size_t before = liveObjects();
        flow();
        ASSERT_EQ(screenAs<MenuLayer>(), menu);
        advance(1.0);
        // The number in the message is the flow's place in the list, counted from 0: "flow 2" is
        // throughGame.
        EXPECT_EQ(liveObjects(), before) << "flow " << round;
        ++round;
    }
}

}  // namespace
