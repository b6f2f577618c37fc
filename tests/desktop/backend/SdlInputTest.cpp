/*
 * Drives the backend's input and run loop with scripted steps and raw SDL events, and checks what
 * the scene hears. The fixture's listeners write touches and keys as lines into one list, so tests
 * compare order as well as content. play() parses a script, feeds it frame by frame and runs each
 * frame; the quit test instead hands its script to the backend's own loop through beforeFrame. The
 * closing tests try the script parser alone, without a window.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "SdlFixture.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/InputSource.h"
#include "engine/events/Touch.h"
#include "sdl/InputScript.h"
#include "support/CaseName.h"

namespace sorvel::test {
namespace {

using engine::Point;

// Everything the scene hears, as lines: "began 10,20", "key 6 down".
class SdlInputTest : public SdlFixture {
  protected:
    void SetUp() override {
        SdlFixture::SetUp();
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            heard.push_back("began " + where(touch));
            // Accepts the touch; the tests expect its moves and its end or cancellation to follow.
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            heard.push_back("moved " + where(touch));
        };
        touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            heard.push_back("ended " + where(touch));
        };
        touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
            heard.push_back("cancelled " + where(touch));
        };
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) {
            heard.push_back("key " + std::to_string(static_cast<int>(key)) + " down");
        };
        keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
            heard.push_back("key " + std::to_string(static_cast<int>(key)) + " up");
        };
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->addEventListenerWithSceneGraphPriority(touches, app.scene);
        dispatcher->addEventListenerWithSceneGraphPriority(keys, app.scene);
    }

    static std::string where(engine::Touch* touch) {
        // Rounded before the cast, which would otherwise cut a coordinate such as 459.9997 down to
        // 459.
        const Point p = touch->getLocation();
        return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
               std::to_string(static_cast<int>(std::lround(p.y)));
    }

    // Plays the script's steps for frame 0 and runs that frame.
    void play(const std::string& text) {
        engine::sdl::InputScript script;
        // On a bad script this leaves only play(); the calling test goes on and fails on what it
        // heard.
        ASSERT_TRUE(script.parse(text));
        // Runs from frame 0 through the frame of the last step, also where a frame has no steps: a
        // script ending in "2 up 50 60" takes three frames. It relies on the steps being sorted by
        // frame and on there being at least one, since back() of an empty list is undefined.
        for (unsigned long long f = 0; f <= script.steps().back().frame; ++f) {
            script.play(f, *backend);
            backend->runFrame(1.0f / 60.0f);
        }
    }

    std::vector<std::string> heard;
};

TEST_F(SdlInputTest, MouseIsTouchZeroInDesignSpace) {
    // Window y runs down; design y runs up from the bottom of the 480 point window.
    play("0 down 10 20\n1 move 30 40\n2 up 50 60\n");
    // One point is one pixel here, so x stays and y is taken from the height: 480 - 20 = 460, 480
    // - 40 = 440, 480 - 60 = 420.
    EXPECT_EQ(heard, (std::vector<std::string>{"began 10,460", "moved 30,440", "ended 50,420"}));
}

TEST_F(SdlInputTest, MotionWithoutAPressAndOtherButtonsAreNoTouch) {
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    // Queued ahead of the script's move, so the move arrives after a right button press and must
    // still not count as a drag.
    SDL_PushEvent(&right);
    play("0 move 5 5\n");
    EXPECT_TRUE(heard.empty());
}

TEST_F(SdlInputTest, KeysReachTheGameAsItsKeyCodes) {
    // One key step is a press and a release. Escape and Backspace are both the back key while no
    // text is being entered, which is why it is expected twice.
    play("0 key escape\n0 key backspace\n1 key return\n1 key space\n2 key left\n2 key up\n");
    const auto back = std::to_string(static_cast<int>(engine::KeyCode::Back));
    const auto enter = std::to_string(static_cast<int>(engine::KeyCode::Enter));
    const auto space = std::to_string(static_cast<int>(engine::KeyCode::Space));
    const auto left = std::to_string(static_cast<int>(engine::KeyCode::LeftArrow));
    const auto up = std::to_string(static_cast<int>(engine::KeyCode::UpArrow));
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "key " + back + " down", "key " + back + " up", "key " + back + " down",
                         "key " + back + " up", "key " + enter + " down", "key " + enter + " up",
                         "key " + space + " down", "key " + space + " up", "key " + left + " down",
                         "key " + left + " up", "key " + up + " down", "key " + up + " up"}));
}

TEST_F(SdlInputTest, HeldKeyRepeatsAreNotNewPresses) {
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    // SDL sets this on the key-down events it sends while a key is held. Escape is otherwise heard
    // as the back key, so silence here is due to the flag.
    repeat.key.repeat = 1;
    repeat.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&repeat);
    backend->runFrame(1.0f / 60.0f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SdlInputTest, MinimisingGoesToTheBackgroundOnceAndCancelsAPress) {
    // Minimising and losing the focus both mean leaving, and restoring and gaining it both mean
    // coming back, yet each pair may count only once. The script never lifts the button: the press
    // ends as a cancellation at its last place, 480 - 10 = 470.
    play("0 down 10 10\n1 minimize\n1 focus-lost\n2 restore\n2 focus-gained\n");
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"began 10,470", "cancelled 10,470"}));
}

TEST_F(SdlInputTest, StoppedLoopRunsNoFramesUntilTheForeground) {
    play("0 focus-lost\n");
    ASSERT_TRUE(backend->isInBackground());
    // Taken after the loop has stopped, so that the next call to runFrame can be shown to add
    // nothing.
    const auto frames = engine::Director::getInstance()->getTotalFrames();
    backend->runFrame(1.0f / 60.0f);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames);
    // The event is queued before the frame runs, so this one frame both brings the game back and
    // is counted.
    play("0 focus-gained\n");
    EXPECT_FALSE(backend->isInBackground());
    EXPECT_GT(engine::Director::getInstance()->getTotalFrames(), frames);
}

TEST_F(SdlInputTest, QuitEndsTheLoopBeforeItsFrames) {
    engine::sdl::InputScript script;
    ASSERT_TRUE(script.parse("3 quit\n"));
    engine::sdl::SdlRunOptions options;
    // A limit, so that a missed quit fails the count below and does not run forever.
    options.frames = 100;
    // Holds the script by reference, so the script must outlive run().
    options.beforeFrame = [&](unsigned long long f) { script.play(f, *backend); };
    EXPECT_EQ(backend->run(options), 0);
    EXPECT_TRUE(backend->isQuitRequested());
    // Frames count from 0: frames 0, 1 and 2 run, and the quit queued ahead of frame 3 stops the
    // loop before that frame.
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 3u);
}

TEST_F(SdlInputTest, FixedFramesRunExactSteps) {
    engine::sdl::SdlRunOptions options;
    options.frames = 30;
    EXPECT_EQ(backend->run(options), 0);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 30u);
    // Time advances by fixed steps and not by the clock: 30 steps of 1/60 s make half a second,
    // give or take the rounding of the sum.
    EXPECT_NEAR(engine::Director::getInstance()->getElapsedTime(), 0.5, 1e-5);
}

TEST_F(SdlInputTest, GameEndingStopsTheLoop) {
    engine::sdl::SdlRunOptions options;
    options.frames = 100;
    options.beforeFrame = [](unsigned long long f) {
        // Asked for ahead of the sixth frame, which still runs: frames 0 to 5 make six. An SDL
        // quit differs, as it stops the loop before its frame.
        if (f == 5) {
            engine::Director::getInstance()->end();
        }
    };
    EXPECT_EQ(backend->run(options), 0);
    // The frame in which the game asked to end is the last.
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 6u);
}

// A screen taking typed text hears the text, Backspace erasing, and no Space or H key; the
// other keys stay keys. Without it typed text is not heard and Backspace is the back key.
TEST_F(SdlInputTest, TextEntryTurnsTypingKeysIntoText) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(
            engine::kTextTypedEvent,
            [this](engine::EventCustom* event) {
                // The user data is an untyped pointer, so this cast must name the very type the
                // sender points at.
                heard.push_back("text " + *static_cast<std::string*>(event->getUserData()));
            }),
        app.scene);
    dispatcher->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(
            engine::kTextErasedEvent, [this](engine::EventCustom*) { heard.push_back("erase"); }),
        app.scene);
    // The two escaped bytes are one accented letter in UTF-8. The typed word arrives as one event
    // a character, and those two bytes must stay together.
    const std::string script = "0 type a\xc3\xa9\n0 key backspace\n0 key space\n1 key return\n";
    const auto back = std::to_string(static_cast<int>(engine::KeyCode::Back));
    const auto enter = std::to_string(static_cast<int>(engine::KeyCode::Enter));
    const auto space = std::to_string(static_cast<int>(engine::KeyCode::Space));

    // Has to be set before the script plays, since it decides how the same steps are heard. Space
    // leaves no line at all here, while Return stays a key.
    engine::Director::getInstance()->setTextEntry(true);
    play(script);
    EXPECT_EQ(heard, (std::vector<std::string>{"text a", "text \xc3\xa9", "erase",
                                               "key " + enter + " down", "key " + enter + " up"}));

    heard.clear();
    // The same script again: the typed letters vanish, and Backspace and Space turn into keys.
    engine::Director::getInstance()->setTextEntry(false);
    play(script);
    EXPECT_EQ(heard, (std::vector<std::string>{"key " + back + " down", "key " + back + " up",
                                               "key " + space + " down", "key " + space + " up",
                                               "key " + enter + " down", "key " + enter + " up"}));
}

struct ScriptCase {
    const char* name;
    const char* text;
    bool valid;
};

class InputScriptParse : public testing::TestWithParam<ScriptCase> {};

TEST_P(InputScriptParse, AcceptsOnlyWellFormedSteps) {
    // This suite does not use the SDL fixture, so it captures the log itself, starting before the
    // parse.
    LogCapture log;
    engine::sdl::InputScript script;
    EXPECT_EQ(script.parse(GetParam().text), GetParam().valid);
    // A refused script logs exactly one line, a good one none.
    EXPECT_EQ(log.countPrefix("InputScript: line"), GetParam().valid ? 0 : 1);
}

// Each refused script has a single bad line. The overlong word has 33 letters, while an SDL text
// event holds 32 bytes with the closing zero.
const ScriptCase kScriptCases[] = {
    {"Everything",
     "# a comment\n\n0 click 1 2\n1 down 1 2 # trailing\n2 move 3 4\n3 up 3 4\n4 key escape\n"
     "5 resize 100 200\n6 minimize\n6 restore\n6 focus-lost\n6 focus-gained\n"
     "7 screenshot out.png\n8 quit\n",
     true},
    {"UnknownCommand", "0 jump\n", false},
    {"MissingArgument", "0 click 1\n", false},
    {"WordForNumber", "0 click one 2\n", false},
    {"UnknownKey", "0 key f13\n", false},
    {"ControllerButtons", "0 pad a\n1 pad start\n2 pad left\n", true},
    {"UnknownControllerButton", "0 pad x\n", false},
    {"NegativeFrame", "-1 quit\n", false},
    {"NoFrame", "quit\n", false},
    {"TypedWord", "0 type Ann\n", true},
    {"TypedNothing", "0 type\n", false},
    {"TypedWordTooLongForOneEvent", "0 type abcdefghijklmnopqrstuvwxyzabcdefg\n", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, InputScriptParse, testing::ValuesIn(kScriptCases),
                         sorvel::test::CaseName());

TEST(InputScriptOrder, StepsPlayInFrameOrderWhateverTheFileOrder) {
    engine::sdl::InputScript script;
    // Written out of order on purpose: play() in the fixture above takes the frame of the last
    // step as the end of its run, which holds only while the steps are sorted.
    ASSERT_TRUE(script.parse("5 quit\n1 key escape\n"));
    ASSERT_EQ(script.steps().size(), 2u);
    EXPECT_EQ(script.steps()[0].frame, 1u);
    EXPECT_EQ(script.steps()[1].frame, 5u);
}

}  // namespace
}  // namespace sorvel::test
