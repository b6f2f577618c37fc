/*
 * Pushes made-up SDL controller events and checks which key presses and releases the scene hears.
 * A keyboard listener on the scene writes each key into one list of words, so order is compared as
 * well as content. The button and axis helpers only queue events; a test must run a frame before
 * it looks at the list. The last test attaches a virtual controller to follow opening and closing,
 * and is skipped where SDL cannot make one.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "SdlFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "sdl/SdlController.h"

namespace sorvel::test {
namespace {

using engine::KeyCode;

// A game controller as the game hears it: the same keys as the keyboard's.
class SdlControllerTest : public SdlFixture {
  protected:
    void SetUp() override {
        SdlFixture::SetUp();
        // The scene is already there: the base fixture launches the application in its
        // constructor, before SetUp runs.
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode key, engine::Event*) { heard.push_back(name(key)); };
        keys->onKeyReleased = [this](KeyCode key, engine::Event*) {
            heard.push_back(name(key) + " up");
        };
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(keys, app.scene);
    }

    static std::string name(KeyCode key) {
        switch (key) {
            case KeyCode::UpArrow:
                return "up";
            case KeyCode::DownArrow:
                return "down";
            case KeyCode::LeftArrow:
                return "left";
            case KeyCode::RightArrow:
                return "right";
            case KeyCode::Enter:
                return "enter";
            case KeyCode::Back:
                return "back";
            case KeyCode::Pause:
                return "pause";
            case KeyCode::Tab:
                return "tab";
            case KeyCode::BackTab:
                return "backtab";
            default:
                // A key without a word here is still recorded by number, so an unexpected one
                // shows up in a failed comparison.
                return "key " + std::to_string(static_cast<int>(key));
        }
    }

    void button(Uint8 which, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        // A made-up id that matches the default of axis(); the tests attach no controller for it.
        event.cbutton.which = 7;
        event.cbutton.button = which;
        event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }
    // The controller id can be given so that the last test can speak for the device it attached.
    void axis(Uint8 which, Sint16 value, SDL_JoystickID controller = 7) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = controller;
        event.caxis.axis = which;
        event.caxis.value = value;
        SDL_PushEvent(&event);
    }
    void frame() { backend->runFrame(1.0f / 60.0f); }

    std::vector<std::string> heard;
};

TEST_F(SdlControllerTest, ButtonsAreTheGamesKeys) {
    const struct {
        Uint8 button;
        const char* key;
    } table[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "up"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"},
        {SDL_CONTROLLER_BUTTON_A, "enter"},
        {SDL_CONTROLLER_BUTTON_B, "back"},
        {SDL_CONTROLLER_BUTTON_START, "pause"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "tab"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "backtab"},
    };
    for (const auto& row : table) {
        // Each row is judged alone, without the keys of the row before.
        heard.clear();
        button(row.button, true);
        // Press and release wait in the queue together, so a tap shorter than a frame must still
        // give both, in order.
        button(row.button, false);
        frame();
        EXPECT_EQ(heard, (std::vector<std::string>{row.key, std::string(row.key) + " up"}))
            << row.key;
    }
    heard.clear();
    button(SDL_CONTROLLER_BUTTON_GUIDE, true);  // not one of the game's
    frame();
    EXPECT_TRUE(heard.empty());
}

// The stick is an arrow held while it leans past half way; it lets go below a third, so a stick
// resting near the middle does not chatter.
TEST_F(SdlControllerTest, TheLeftStickHoldsOneArrowAtATimePerAxis) {
    // A full lean is 32767, so half is about 16384 and a third about 10922: 20000 presses, 14000
    // only holds, 5000 lets go. All seven events are handled in one frame, so each reading counts
    // and not just the latest.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 20000);   // right
    axis(SDL_CONTROLLER_AXIS_LEFTX, 14000);   // still right: between a third and a half
    // Crossing over must release the right arrow before pressing the left one, with no reading
    // near the middle in between.
    axis(SDL_CONTROLLER_AXIS_LEFTX, -20000);  // over to the left at once
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);  // SDL's y grows downwards
    axis(SDL_CONTROLLER_AXIS_LEFTY, 5000);
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000);  // the right stick is not the game's
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"right", "right up", "left", "left up", "down",
                                               "down up"}));
}

TEST_F(SdlControllerTest, ControllersComeAndGoWhileTheGameRuns) {
    const engine::sdl::SdlController& controllers = backend->getInput()->getControllers();
    // Starting from none, the one counted later is the virtual controller.
    ASSERT_EQ(controllers.getOpenCount(), 0u);
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) {
        GTEST_SKIP() << "no virtual controllers here: " << SDL_GetError();
    }
    // Events name a controller by its instance id, which is not the device index that attaching
    // returned.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    // Two frames leave time for SDL to report the new device and for the backend to open it.
    frame();
    frame();
    EXPECT_EQ(controllers.getOpenCount(), 1u);
    // A stick leaning when the controller goes lets go of its arrow.
    axis(SDL_CONTROLLER_AXIS_LEFTX, -30000, id);
    frame();
    // Drops the press of the left arrow, so that the list holds only what detaching causes.
    heard.clear();
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    frame();
    frame();
    EXPECT_EQ(controllers.getOpenCount(), 0u);
    // The test sends no reading that centres the stick, so this release comes from the controller
    // going away.
    EXPECT_EQ(heard, (std::vector<std::string>{"left up"}));
}

}  // namespace
}  // namespace sorvel::test
