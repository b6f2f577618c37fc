/*
 * Checks the questions asked before a press that cannot be undone. press brings the game to the
 * right screen, presses the button and waits until the question is up; the tests then answer it.
 * One parameterised test gives every safe answer to every question and expects nothing to change,
 * and another confirms each question and expects its effect. The last tests cover a second press,
 * moving the focus by keys, and a question whose screen goes away.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "achievements/Achieve.h"
#include "engine/io/KeyValueStore.h"
#include "scenes/ConfirmLayer.h"
#include "scenes/ScreenFlowFixture.h"
#include "sprites/ToastSprite.h"

namespace {

namespace fs = std::filesystem;
using sorvel::test::Position;

// The presses that cannot be taken back, each asked first.
enum class Press { ResetProgress, EndGame, DeleteSlot, OverwriteSlot, Quit };
// Every way to give the safe answer.
enum class Safe { KeepButton, BackKey, TapOutside, EnterKey };

// The names become part of the test names, where GoogleTest accepts letters, digits and
// underscores, and each must be different.
const char* nameOf(Press press) {
    switch (press) {
        case Press::ResetProgress:
            return "ResetProgress";
        case Press::EndGame:
            return "EndGame";
        case Press::DeleteSlot:
            return "DeleteSlot";
        case Press::OverwriteSlot:
            return "OverwriteSlot";
        case Press::Quit:
            return "Quit";
    }
    // Reached only by a value outside the enumeration. With no default in the switch, the compiler
    // can warn when a new press has no case.
    return "?";
}

const char* nameOf(Safe safe) {
    switch (safe) {
        case Safe::KeepButton:
            return "KeepButton";
        case Safe::BackKey:
            return "BackKey";
        case Safe::TapOutside:
            return "TapOutside";
        case Safe::EnterKey:
            return "EnterKey";
    }
    return "?";
}

class ConfirmFlowTest : public sorvel::test::ScreenFlowFixture {
  protected:
    // Reaches the screen of the press, presses it and waits for the question; false when it
    // did not come up.
    bool press(Press what) {
        if (toMenu() == nullptr) {
            return false;
        }
        // Fills slot 2 of the move mode for every press, so that deleting and overwriting have a
        // save to ask about.
        Game* slotGame = Game::create(MoveMode);
        slotGame->generateDefault();
        slotGame->setScore(55);
        store()->saveGame(slotGame, 2);
        switch (what) {
            // Finishes a game with 120 points first, so there is a best score and a finished game
            // to lose; the button is on the result screen.
            case Press::ResetProgress:
                layer = playMode(MoveMode);
                layer->getGame()->setScore(120);
                tapConfirmAndSlide("buttonFinish");
                advance(1.0);
                tap("buttonResetAchievements");
                break;
            case Press::EndGame:
                layer = playMode(TimeMode);
                // Lets the timed game run for a while, so the clock is going when the question
                // stops it.
                advance(1.5);
                tap("buttonFinish");
                break;
            case Press::DeleteSlot:
                chooseMode(MoveMode);
                tapLoad();
                tap("buttonDelete2");
                break;
            case Press::OverwriteSlot:
                layer = playMode(MoveMode);
                // Plays a move, then goes by way of the save button to the slot screen, where slot
                // 2 is already taken.
                playMoves(layer, 1);
                backAndSlide();
                tapAndSlide("buttonSave");
                tap("buttonSlot2");
                break;
            case Press::Quit:
                pressBack();
                break;
        }
        // The question appears in the frame after the press; the extra 0.05 seconds make sure its
        // showing animation is over before it is answered.
        runFrames(1);
        advance(ConfirmLayer::kShowSeconds + 0.05);
        asked = screen();
        return ConfirmLayer::openOver(asked) != nullptr;
    }

    // The ASSERT leaves just this helper, so the caller still has to check that the question has
    // gone.
    void answerSafely(Safe how) {
        switch (how) {
            case Safe::KeepButton:
                ASSERT_TRUE(answer(false));
                break;
            case Safe::BackKey:
                pressBack();
                break;
            case Safe::TapOutside:
                tapAt(engine::Point(8, 8));
                break;
            // No arrow was pressed before, so the focus is still on the safe button and Enter
            // keeps things as they are.
            case Safe::EnterKey:
                headless().pressKey(engine::KeyCode::Enter);
                break;
        }
        runFrames(1);
    }

    // Stays null for DeleteSlot and Quit, which start no game. Tests that run for every press must
    // check it first.
    GameLayer* layer = nullptr;
    // The screen the question stands over, kept so that tests can tell whether the player is still
    // on it after the answer.
    engine::Node* asked = nullptr;
};

class SafeAnswerTest : public ConfirmFlowTest,
                       public testing::WithParamInterface<std::tuple<Press, Safe>> {};

TEST_P(SafeAnswerTest, ChangesNothing) {
    const auto [what, how] = GetParam();
    ASSERT_TRUE(press(what));
    // Taken after the press, so files written on the way to the question do not count as changes.
    const auto before = writableFiles();
    const int counter = layer != nullptr ? layer->getGame()->getCounter() : 0;
    const int bestScore = Achieve::getInstance()->getPropertyValue("max_score_move");
    // The clock of a timed game waits while the player reads.
    advance(2.0);
    if (what == Press::EndGame) {
        EXPECT_EQ(layer->getGame()->getCounter(), counter);
    }
    answerSafely(how);
    EXPECT_EQ(ConfirmLayer::openOver(asked), nullptr);
    // The answer went to the question alone: the screen under it heard no back key or tap.
    advance(1.0);
    // A second has passed since the answer, enough for a back key or tap that reached the screen
    // below to show its effect.
    EXPECT_EQ(screen(), asked);
    EXPECT_FALSE(headless().isEndRequested());
    EXPECT_EQ(writableFiles(), before);
    EXPECT_EQ(Achieve::getInstance()->getPropertyValue("max_score_move"), bestScore);
    if (what == Press::EndGame) {
        // The counter runs down, so a lower value shows that the clock started again once the
        // question was gone.
        EXPECT_LT(layer->getGame()->getCounter(), counter) << "the clock goes on";
    }
}

// Five presses with four answers each make 20 tests, with names such as EndGame_BackKey.
INSTANTIATE_TEST_SUITE_P(EveryPressEveryWay, SafeAnswerTest,
                         testing::Combine(testing::Values(Press::ResetProgress, Press::EndGame,
                                                          Press::DeleteSlot, Press::OverwriteSlot,
                                                          Press::Quit),
                                          testing::Values(Safe::KeepButton, Safe::BackKey,
                                                          Safe::TapOutside, Safe::EnterKey)),
                         [](const testing::TestParamInfo<std::tuple<Press, Safe>>& test) {
                             return std::string(nameOf(std::get<0>(test.param))) + "_" +
                                    nameOf(std::get<1>(test.param));
                         });

class ConfirmingAnswerTest : public ConfirmFlowTest, public testing::WithParamInterface<Press> {};

TEST_P(ConfirmingAnswerTest, DoesWhatThePressDidBefore) {
    const Press what = GetParam();
    ASSERT_TRUE(press(what));
    ASSERT_TRUE(answer(true));
    advance(kSlide);
    switch (what) {
        case Press::ResetProgress:
            // The reset clears the stored scores, the count of finished games and the achievement
            // values, and the player stays on the result screen.
            EXPECT_EQ(store()->getBestScore(MoveMode), 0);
            EXPECT_EQ(store()->getNumberOfCompleteGames(MoveMode), 0);
            EXPECT_EQ(Achieve::getInstance()->getPropertyValue("max_score_move"), 0);
            EXPECT_NE(screenAs<ResultLayer>(), nullptr);
            break;
        case Press::EndGame:
            EXPECT_NE(screenAs<ResultLayer>(), nullptr);
            // Slot 0 is the automatic save. A finished game must remove it, or the player could go
            // on with a game that has already been counted.
            EXPECT_FALSE(store()->hasSaveGame(TimeMode, 0));
            EXPECT_EQ(store()->getNumberOfCompleteGames(TimeMode), 1);
            break;
        case Press::DeleteSlot: {
            EXPECT_FALSE(store()->hasSaveGame(MoveMode, 2));
            auto* load = screenAs<LoadLayer>();
            ASSERT_NE(load, nullptr);
            // The screen counts its rows from 0 while the store and the button names count slots
            // from 1, so slot 2 is row 1 here.
            EXPECT_EQ(load->getDateLabel(1), nullptr);
            EXPECT_FALSE(load->getSlotButton(1)->isEnabled());
            auto* toast = findAs<ToastSprite>("toast");
            ASSERT_NE(toast, nullptr);
            EXPECT_EQ(toast->getText(), "Slot 2 deleted");
            break;
        }
        case Press::OverwriteSlot: {
            // The same game screen as before, not a new one, so its running game can be compared
            // with what was saved.
            ASSERT_EQ(screenAs<GameLayer>(), layer);
            Game* saved = store()->openGame(MoveMode, 2);
            ASSERT_NE(saved, nullptr);
            EXPECT_TRUE(Position::of(saved) == Position::of(layer->getGame()));
            // Said on the game screen the player came back to, for a moment.
            auto* toast = findAs<ToastSprite>("toast");
            ASSERT_NE(toast, nullptr);
            EXPECT_EQ(toast->getText(), "Saved in slot 2");
            // The toast's whole life, in, hold and out. Part of it has already passed, so it must
            // be gone by the end.
            advance(ToastSprite::kInSeconds + ToastSprite::kHoldSeconds + ToastSprite::kOutSeconds);
            EXPECT_EQ(find("toast"), nullptr);
            break;
        }
        case Press::Quit:
            EXPECT_TRUE(headless().isEndRequested());
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPress, ConfirmingAnswerTest,
                         testing::Values(Press::ResetProgress, Press::EndGame, Press::DeleteSlot,
                                         Press::OverwriteSlot, Press::Quit),
                         [](const testing::TestParamInfo<Press>& test) {
                             return std::string(nameOf(test.param));
                         });

// A question stands until it is answered: pressing its button again asks nothing more.
TEST_F(ConfirmFlowTest, OneQuestionAtATime) {
    ASSERT_TRUE(press(Press::EndGame));
    ConfirmLayer* first = ConfirmLayer::openOver(asked);
    // A key press or a second finger reaching the button under the card.
    layer->onGOClicked(nullptr, engine::ControlEvent::TouchUpInside);
    runFrames(1);
    EXPECT_EQ(ConfirmLayer::openOver(asked), first);
    // openOver returns one question, so the children are counted to find a second one beside it.
    int questions = 0;
    for (engine::Node* child : asked->getChildren()) {
        questions += dynamic_cast<ConfirmLayer*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(questions, 1);
}

// The arrows move the focus to the destructive verb; Enter then confirms.
TEST_F(ConfirmFlowTest, EnterConfirmsOnlyOnceTheFocusIsMovedThere) {
    ASSERT_TRUE(press(Press::Quit));
    ConfirmLayer* question = ConfirmLayer::openOver(asked);
    headless().pressKey(engine::KeyCode::RightArrow);
    runFrames(1);
    EXPECT_FALSE(question->isFocusOnConfirm()) << "the first arrow shows where the focus is";
    headless().pressKey(engine::KeyCode::RightArrow);
    runFrames(1);
    EXPECT_TRUE(question->isFocusOnConfirm());
    headless().pressKey(engine::KeyCode::Enter);
    runFrames(1);
    EXPECT_TRUE(headless().isEndRequested());
}

// The game ending under the question (the clock of another screen, a growth) takes it away.
TEST_F(ConfirmFlowTest, AQuestionGoesWhenItsScreenLeaves) {
    ASSERT_TRUE(press(Press::EndGame));
    // Ends the game directly, as something other than the player's answer would.
    layer->showResultScreen();
    advance(kSlide);
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    EXPECT_EQ(ConfirmLayer::openOver(layer), nullptr);
    // Replay comes back to the same game screen, where a question left behind would show again.
    tapAndSlide("buttonReplay");
    ASSERT_EQ(screenAs<GameLayer>(), layer);
    EXPECT_EQ(ConfirmLayer::openOver(layer), nullptr);
    advance(kSlide);
    // The question had stopped the clock and was never answered, so this makes sure the stop does
    // not carry over into the new game.
    EXPECT_TRUE(layer->getBoard()->isTimerRunning());
}

}  // namespace
