#include "sdl/SdlController.h"

#include "engine/Log.h"

namespace engine::sdl {
namespace {

// A stick counts as pushed past half way and let go below a third, so it does not chatter.
constexpr int kPushed = 16384;
constexpr int kReleased = 10923;

void queueKey(std::vector<InputEvent>& events, KeyCode key, bool pressed) {
    InputEvent input;
    input.kind = pressed ? InputEvent::Kind::KeyPressed : InputEvent::Kind::KeyReleased;
    input.key = key;
    events.push_back(input);
}

// Moves one stick axis to the arrow its value holds, releasing the one it held before.
void follow(KeyCode& held, int value, KeyCode negative, KeyCode positive,
            std::vector<InputEvent>& events) {
    KeyCode now = held;
    if (value <= -kPushed) {
        now = negative;
    } else if (value >= kPushed) {
        now = positive;
    } else if (value > -kReleased && value < kReleased) {
        now = KeyCode::None;
    }
    if (now == held) {
        return;
    }
    if (held != KeyCode::None) {
        queueKey(events, held, false);
    }
    if (now != KeyCode::None) {
        queueKey(events, now, true);
    }
    held = now;
}

}  // namespace

SdlController::SdlController() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) {
        log("SdlController: no game controllers (%s)", SDL_GetError());
    }
}

SdlController::~SdlController() {
    for (const auto& [id, controller] : open_) {
        SDL_GameControllerClose(controller);
    }
    open_.clear();
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

KeyCode SdlController::keyOfButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Enter;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Pause;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::BackTab;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::Tab;
        default:
            return KeyCode::None;
    }
}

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
        SDL_GameControllerClose(controller);  // SDL announces a controller at start-up once more
        return;
    }
    open_[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    log("SdlController: \"%s\" connected", name != nullptr ? name : "controller");
}

void SdlController::close(SDL_JoystickID id, std::vector<InputEvent>& events) {
    const auto found = open_.find(id);
    if (found == open_.end()) {
        return;
    }
    // A stick held at the moment it went away lets go of its arrows.
    Stick& stick = sticks_[id];
    follow(stick.x, 0, KeyCode::LeftArrow, KeyCode::RightArrow, events);
    follow(stick.y, 0, KeyCode::UpArrow, KeyCode::DownArrow, events);
    sticks_.erase(id);
    SDL_GameControllerClose(found->second);
    open_.erase(found);
    log("SdlController: controller disconnected");
}

void SdlController::axis(const SDL_ControllerAxisEvent& motion, std::vector<InputEvent>& events) {
    Stick& stick = sticks_[motion.which];
    if (motion.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        follow(stick.x, motion.value, KeyCode::LeftArrow, KeyCode::RightArrow, events);
    } else if (motion.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL's y grows downwards.
        follow(stick.y, motion.value, KeyCode::UpArrow, KeyCode::DownArrow, events);
    }
}

bool SdlController::handle(const SDL_Event& event, std::vector<InputEvent>& events) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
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
