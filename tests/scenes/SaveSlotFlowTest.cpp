/*
 * Drives the save, load and pause screens by taps and the back key, and checks after each step
 * both what the screen shows and what the store holds. Most tests start at the menu, play a few
 * moves, open the pause dialog and go from there to the save screen, while others put games
 * straight into the store and open the load screen. The slot files are the state shared between
 * screens and store, so some tests damage or block them on disk between two taps. A helper expects
 * the screen it starts from to be running already, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "model/Game.h"
#include "scenes/ScreenFlowFixture.h"
#include "services/AdsManager.h"

namespace {

namespace fs = std::filesystem;

using sorvel::test::Position;

// Slots are counted in two ways here. Button names and store calls start at 1, while the getters
// of LoadLayer start at 0, so "buttonSlot3", store slot 3 and getSlotButton(2) all mean the same
// slot.
class SaveSlotFlowTest : public sorvel::test::ScreenFlowFixture {
  protected:
    // From the menu: a game of the mode with some moves played, then its pause dialog.
    GameLayer* playThenPause(GameMode mode, int moves) {
        // Needs the menu as the running screen. On null playMode has already recorded the failure,
        // so this only keeps playMoves from working on a missing layer.
        GameLayer* layer = playMode(mode);
        if (layer == nullptr) {
            return nullptr;
        }
        playMoves(layer, moves);
        backAndSlide();
        // EXPECT and not ASSERT, because a gtest ASSERT returns void and cannot stand in a
        // function that returns a pointer. The layer handed back is the game screen under the
        // dialog.
        EXPECT_NE(screenAs<PauseLayer>(), nullptr);
        return layer;
    }

    // Saved games of the mode in the slots, each with its own duration.
    void saveSlots(GameMode mode, std::initializer_list<int> slots) {
        // The duration tells the slots apart on screen: slot 2 gets 2 * 60 = 120 seconds, which
        // its label shows as "0:02". A failed ASSERT leaves this helper but not the test that
        // called it.
        for (int slot : slots) {
            Game* game = Game::create(mode);
            game->generateDefault();
            game->setDuration(slot * 60);
            ASSERT_TRUE(store()->saveGame(game, slot));
        }
    }

    // chooseMode waits until the load button has landed, so it must come before tapLoad. The
    // result is null when the tap led to some other screen.
    LoadLayer* openLoadScreen(GameMode mode) {
        chooseMode(mode);
        return dynamic_cast<LoadLayer*>(tapLoad());
    }

    static std::string backgroundOf(engine::Button* button) {
        return imageOf(button->getBackgroundSpriteForState(engine::ControlState::Normal));
    }
};

TEST_F(SaveSlotFlowTest, ASaveInSlotThreeLoadsBackTheSameGameAndDeletingEmptiesTheSlot) {
    MenuLayer* menu = toMenu();
    ASSERT_NE(menu, nullptr);
    GameLayer* layer = playThenPause(MoveMode, 3);
    ASSERT_NE(layer, nullptr);
    // A copy by value, taken before the screen is left, so it can still be compared once this
    // layer is gone.
    const Position played = Position::of(layer->getGame());
    markSeen(layer);

    tapAndSlide("buttonSave");
    auto* save = screenAs<LoadLayer>();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->getScreenMode(), LoadLayer::SaveScreen);
    EXPECT_EQ(save->getLoadMode(), MoveMode);
    EXPECT_EQ(imageOf(save->getSpriteTitle()), "save_title.png");
    // On the save screen an empty slot can be pressed, since it is a place to save into. With
    // nothing stored there is nothing to delete, so the delete buttons stay hidden.
    for (int i = 0; i < LoadLayer::kSlots; ++i) {
        EXPECT_TRUE(save->getSlotButton(i)->isEnabled()) << i;
        EXPECT_FALSE(save->getDeleteButton(i)->isVisible()) << i;
    }
    tapAndSlide("buttonSlot3");
    // The pause dialog was replaced: the game screen is back, not the dialog.
    ASSERT_EQ(screenAs<GameLayer>(), layer);
    // The two scenes are the menu and the game. A depth of 3 would mean that the pause dialog or
    // the save screen was left on the stack.
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    EXPECT_TRUE(store()->hasSaveGame(MoveMode, 3));

    // Back on the game screen opens the pause dialog, whose "buttonMenu" leads on to the menu.
    backAndSlide();
    tapAndSlide("buttonMenu");
    ASSERT_EQ(screenAs<MenuLayer>(), menu);
    // No mode is chosen again: the menu still has MoveMode selected, so the load button is already
    // in place.
    auto* load = dynamic_cast<LoadLayer*>(tapLoad());
    ASSERT_NE(load, nullptr);
    ASSERT_NE(load->getDateLabel(2), nullptr);
    EXPECT_EQ(backgroundOf(load->getSlotButton(2)), "button_slot.png");
    tapAndSlide("buttonSlot3");
    auto* loaded = screenAs<GameLayer>();
    ASSERT_NE(loaded, nullptr);
    // Checked by the tag and not by comparing pointers, because the new layer may be created at
    // the address of the freed one.
    EXPECT_FALSE(isMarkedSeen(loaded)) << "a new screen, not the one left";
    EXPECT_TRUE(Position::of(loaded->getGame()) == played);
    EXPECT_EQ(textOf(loaded->getLabelScore()), std::to_string(played.score));
    EXPECT_EQ(textOf(loaded->getTextCounter()), std::to_string(played.counter));
    // Menu, game screen over the load screen, as the load pushed it.
    EXPECT_EQ(director()->getSceneStackDepth(), 3u);

    backAndSlide();
    tapAndSlide("buttonMenu");
    // The same menu object as at the start, so leaving the game took the load screen off the stack
    // as well.
    ASSERT_EQ(screenAs<MenuLayer>(), menu);
    load = dynamic_cast<LoadLayer*>(tapLoad());
    ASSERT_NE(load, nullptr);
    // The load screen stays after a delete, so there is no slide to wait for and the slot is
    // looked at right away.
    ASSERT_TRUE(tapAndConfirm("buttonDelete3"));
    EXPECT_FALSE(store()->hasSaveGame(MoveMode, 3));
    EXPECT_EQ(load->getDateLabel(2), nullptr);
    EXPECT_FALSE(load->getSlotButton(2)->isEnabled());
    EXPECT_FALSE(load->getDeleteButton(2)->isVisible());
    EXPECT_EQ(backgroundOf(load->getSlotButton(2)), "button_empty.png");
    // The empty slot cannot be pressed.
    tapAndSlide("buttonSlot3");
    EXPECT_EQ(screenAs<LoadLayer>(), load);
}

// Slot 2 is filled in the store before the save screen opens, so the press has to ask before it
// overwrites.
TEST_F(SaveSlotFlowTest, SavingOverAFilledSlotShowsOneLabelWithTheNewContent) {
    ASSERT_NE(toMenu(), nullptr);
    saveSlots(EndlessMode, {2});
    GameLayer* layer = playThenPause(EndlessMode, 1);
    ASSERT_NE(layer, nullptr);
    // 3600 seconds read "1:00 " on the label, against "0:02 " for the 120 seconds stored first, so
    // the two contents cannot be confused. Only the first five characters are compared; the rest
    // of the label is left unchecked.
    layer->getGame()->setDuration(3600);
    tapAndSlide("buttonSave");
    auto* save = screenAs<LoadLayer>();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(textOf(save->getDateLabel(1)).substr(0, 5), "0:02 ");
    // Confirmed without waiting out the slide, because the label has to be read while the save
    // screen is still there. The slide is waited for further down.
    ASSERT_TRUE(tapAndConfirm("buttonSlot2"));
    // Counts the children by name, since getDateLabel gives a single label and would not reveal a
    // second one drawn over it.
    int labels = 0;
    for (engine::Node* child : save->getSlotButton(1)->getChildren()) {
        labels += child->getName() == LoadLayer::kDateLabelName ? 1 : 0;
    }
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(textOf(save->getDateLabel(1)).substr(0, 5), "1:00 ");
    advance(kSlide);
    EXPECT_EQ(screenAs<GameLayer>(), layer);
    EXPECT_EQ(store()->openGame(EndlessMode, 2)->getDuration(), 3600);
}

// The file was readable when the screen was set up and is gone or broken when pressed: the
// screen stays, shows the slot as it now is and says so in the log.
TEST_F(SaveSlotFlowTest, ASlotThatVanishedOrBrokeSinceTheScreenWasSetUpKeepsTheScreen) {
    ASSERT_NE(toMenu(), nullptr);
    saveSlots(ActionMode, {2, 5});
    LoadLayer* load = openLoadScreen(ActionMode);
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(load->getSlotButton(1)->isEnabled());
    ASSERT_TRUE(load->getSlotButton(4)->isEnabled());
    // Two kinds of damage, done after the buttons were enabled: slot 2 loses its file, slot 5
    // keeps a file that is no saved game.
    std::remove(store()->makeFilePath(ActionMode, 2).c_str());
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
        "not a saved game", store()->makeFilePath(ActionMode, 5)));
    for (const char* slot : {"buttonSlot2", "buttonSlot5"}) {
        SCOPED_TRACE(slot);
        tapAndSlide(slot);
        EXPECT_EQ(screenAs<LoadLayer>(), load);
    }
    // ActionMode appears as 2 in the log. A count of exactly 1 also shows that each press is
    // reported once.
    EXPECT_EQ(log.countPrefix("LoadLayer: slot 2 of mode 2 can no longer be read"), 1);
    EXPECT_EQ(log.countPrefix("LoadLayer: slot 5 of mode 2 can no longer be read"), 1);
    for (int i : {1, 4}) {
        EXPECT_FALSE(load->getSlotButton(i)->isEnabled()) << i;
        EXPECT_EQ(load->getDateLabel(i), nullptr) << i;
        EXPECT_FALSE(load->getDeleteButton(i)->isVisible()) << i;
    }
    // The screen still works.
    backAndSlide();
    EXPECT_NE(screenAs<MenuLayer>(), nullptr);
}

// The folder put at slot 3's path gets a child, so it is not an empty one that could simply be
// removed. Slot 4 is left free to show that the same game can still be saved from the same screen.
TEST_F(SaveSlotFlowTest, AFailedSaveIsSaidOnTheScreenWhichStaysUntilASaveWorks) {
    ASSERT_NE(toMenu(), nullptr);
    GameLayer* layer = playThenPause(TimeMode, 1);
    ASSERT_NE(layer, nullptr);
    // A folder where slot 3's file should go: the write cannot replace it.
    fs::create_directories(fs::path(store()->makeFilePath(TimeMode, 3)) / "blocked");
    tapAndSlide("buttonSave");
    auto* save = screenAs<LoadLayer>();
    ASSERT_NE(save, nullptr);
    // There is no message node before the first failure, so the one found later comes from the
    // failed save.
    EXPECT_EQ(save->getMessage(), nullptr);
    tapAndSlide("buttonSlot3");
    EXPECT_EQ(screenAs<LoadLayer>(), save);
    ASSERT_NE(save->getMessage(), nullptr);
    EXPECT_TRUE(save->getMessage()->isVisible());
    EXPECT_EQ(save->getMessage()->getString(), LoadLayer::kSaveFailedText);
    EXPECT_EQ(log.countPrefix("LoadLayer: could not save the game into slot 3"), 1);
    EXPECT_EQ(save->getDateLabel(2), nullptr);
    tapAndSlide("buttonSlot4");
    EXPECT_EQ(screenAs<GameLayer>(), layer);
    EXPECT_TRUE(store()->hasSaveGame(TimeMode, 4));
}

// Paused while a ball still travels: the slot holds the whole turn (lines, growth), the same
// game the player goes on with.
TEST_F(SaveSlotFlowTest, ASaveWhileABallTravelsHoldsTheWholeTurn) {
    ASSERT_NE(toMenu(), nullptr);
    GameLayer* layer = playMode(MoveMode);
    ASSERT_NE(layer, nullptr);
    Game* game = layer->getGame();
    std::size_t longest = 0;
    Cell from;
    Cell to;
    // Tries each pair of cells for the longest way a ball can go. An index splits into row and
    // column, so 40 is row 4, column 4. Since longest starts at 0, a pair with an empty path is
    // never taken.
    for (int a = 0; a < 81; ++a) {
        for (int b = 0; b < 81; ++b) {
            const Cell source(a / 9, a % 9);
            const Cell target(b / 9, b % 9);
            if (game->isEmpty(source) || !game->isEmpty(target)) {
                continue;
            }
            const std::size_t length = game->findPath(source, target).size();
            if (length > longest) {
                longest = length;
                from = source;
                to = target;
            }
        }
    }
    ASSERT_GE(longest, 8u) << "a travel longer than the pause dialog's slide";
    tapAt(worldOf(layer->getBoard(), from));
    // One frame between the taps lets the first one select the ball before the second names its
    // target. The next single frame starts the move without finishing it.
    runFrames(1);
    tapAt(worldOf(layer->getBoard(), to));
    runFrames(1);
    backAndSlide();
    ASSERT_NE(screenAs<PauseLayer>(), nullptr);
    // Leaving the game screen completed the turn, and kept it in slot 0 as well.
    Game* kept = store()->openGame(MoveMode, 0);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getBallCount(), 6);
    tapAndSlide("buttonSave");
    tapAndSlide("buttonSlot1");
    ASSERT_EQ(screenAs<GameLayer>(), layer);
    Game* saved = store()->openGame(MoveMode, 1);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getBallCount(), 6) << "the announced balls grew";
    // Compares cells, announced balls, score and counter with the live game, so a save taken
    // halfway through the turn would differ.
    EXPECT_TRUE(Position::of(saved) == Position::of(layer->getGame()));
}

// Goes back once by the key and once by the button. Both skip the pause dialog and land on the
// game screen, and neither writes a slot.
TEST_F(SaveSlotFlowTest, BackFromTheSaveScreenReturnsToTheGameScreen) {
    ASSERT_NE(toMenu(), nullptr);
    GameLayer* layer = playThenPause(MoveMode, 1);
    ASSERT_NE(layer, nullptr);
    tapAndSlide("buttonSave");
    ASSERT_NE(screenAs<LoadLayer>(), nullptr);
    backAndSlide();
    EXPECT_EQ(screenAs<GameLayer>(), layer);
    tapAndSlide("buttonMenu");  // the pause button of the game screen
    ASSERT_NE(screenAs<PauseLayer>(), nullptr);
    tapAndSlide("buttonSave");
    tapAndSlide("buttonBack");
    EXPECT_EQ(screenAs<GameLayer>(), layer);
    EXPECT_FALSE(store()->hasSaveGame(MoveMode, 1));
}

TEST_F(SaveSlotFlowTest, TheBackButtonSitsOnTheBanner) {
    ASSERT_NE(toMenu(), nullptr);
    LoadLayer* load = openLoadScreen(MoveMode);
    ASSERT_NE(load, nullptr);
    ASSERT_NE(load->getNodeBack(), nullptr);
    // The node's y equals the banner's height, so the button starts where the banner ends.
    EXPECT_FLOAT_EQ(load->getNodeBack()->getPositionY(),
                    AdsManager::getInstance()->getBannerSize().height);
}

}  // namespace
