/*
 * Translates SDL game controller events into the engine's key events, appended to the caller's
 * vector. handle sorts the events: device events open and close controllers, buttons become keys
 * directly, and the left stick goes through a per-controller state. open_ and sticks_ are both
 * keyed by the joystick instance id, which stays the same while a controller is connected.
 */
#include "sdl/SdlController.h"

#include "engine/base/Log.h"
#include "engine/events/ControllerKeys.h"

namespace engine::sdl {
namespace {

// 32767 gives 1 and 16384 about 0.5; the lowest value, -32768, lands just beyond -1.
float unit(Sint16 value) {
    return static_cast<float>(value) / 32767.0f;
}

}  // namespace

// Failure is not fatal: started_ stays false, which also keeps the destructor from stopping a
// subsystem that was not started.
SdlController::SdlController() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) {
        log("SdlController: no game controllers (%s)", SDL_GetError());
    }
}

SdlController::~SdlController() {
    // Controllers are closed before the subsystem they belong to stops.
    for (const auto& [id, controller] : open_) {
        SDL_GameControllerClose(controller);
    }
    open_.clear();
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// Buttons without a case give KeyCode::None, which handle takes as nothing to queue. The
// controller's id plays no part, so the same button on two controllers gives the same key.
KeyCode SdlController::keyOfButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return keyOfPadButton(PadButton::Up);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return keyOfPadButton(PadButton::Down);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return keyOfPadButton(PadButton::Left);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return keyOfPadButton(PadButton::Right);
        case SDL_CONTROLLER_BUTTON_A:
            return keyOfPadButton(PadButton::A);
        case SDL_CONTROLLER_BUTTON_B:
            return keyOfPadButton(PadButton::B);
        case SDL_CONTROLLER_BUTTON_START:
            return keyOfPadButton(PadButton::Start);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return keyOfPadButton(PadButton::LeftShoulder);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return keyOfPadButton(PadButton::RightShoulder);
        case SDL_CONTROLLER_BUTTON_Y:
            return keyOfPadButton(PadButton::Y);
        default:
            return KeyCode::None;
    }
}

// Takes a device index, which can shift as devices come and go, so the controller is stored under
// its instance id instead.
void SdlController::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        log("SdlController: cannot open controller %d (%s)", deviceIndex, SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (open_.count(id) != 0) {
        // SDL counts opens of the same device, so this close drops only the extra one and the
        // stored pointer stays valid.
        SDL_GameControllerClose(controller);  // SDL announces a controller at start-up once more
        return;
    }
    open_[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    log("SdlController: \"%s\" connected", name != nullptr ? name : "controller");
}

// Takes an instance id, unlike open. An id that was not opened, or is already closed, is ignored.
void SdlController::close(SDL_JoystickID id, std::vector<InputEvent>& events) {
    const auto found = open_.find(id);
    if (found == open_.end()) {
        return;
    }
    // A stick held at the moment it went away lets go of its arrows.
    if (const auto stick = sticks_.find(id); stick != sticks_.end()) {
        stick->second.x.follow(0, events);
        stick->second.y.follow(0, events);
        sticks_.erase(stick);
    }
    SDL_GameControllerClose(found->second);
    open_.erase(found);
    log("SdlController: controller disconnected");
}

void SdlController::axis(const SDL_ControllerAxisEvent& motion, std::vector<InputEvent>& events) {
    // The state is made on a controller's first axis event and erased by close. Axes other than
    // the left stick's two leave it unchanged.
    Stick& stick = sticks_[motion.which];
    if (motion.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        stick.x.follow(unit(motion.value), events);
    } else if (motion.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        stick.y.follow(unit(motion.value), events);
    }
}

// The result says whether the event was a controller's, not whether it queued a key: an unmapped
// button returns true and adds nothing.
bool SdlController::handle(const SDL_Event& event, std::vector<InputEvent>& events) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // SDL puts a device index in this field when a device is added, and an instance id
            // when one is removed.
            open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which, events);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const KeyCode key = keyOfButton(event.cbutton.button);
            if (key != KeyCode::None) {
                queueKey(events, key, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            axis(event.caxis, events);
            return true;
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        default:
            return false;
    }
}

}  // namespace engine::sdl
