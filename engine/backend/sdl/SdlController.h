#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "engine/events/ControllerKeys.h"
#include "engine/events/InputSource.h"

namespace engine::sdl {

// Game controllers through SDL's game controller API, as keys: the D-pad and the left stick are
// the arrows, A is Enter, B the back key, Start the pause key, the shoulder buttons step back and
// forth like Shift+Tab and Tab. Controllers come and go while the game runs.
class SdlController {
  public:
    SdlController();
    ~SdlController();
    SdlController(const SdlController&) = delete;
    SdlController& operator=(const SdlController&) = delete;

    // True when the event was a controller's; its keys are appended to `events`.
    bool handle(const SDL_Event& event, std::vector<InputEvent>& events);
    std::size_t getOpenCount() const { return open_.size(); }

    // The key of a controller button; KeyCode::None for buttons the game does not hear.
    static KeyCode keyOfButton(Uint8 button);

  private:
    // The left stick; SDL's y grows downwards.
    struct Stick {
        StickAxis x{KeyCode::LeftArrow, KeyCode::RightArrow};
        StickAxis y{KeyCode::UpArrow, KeyCode::DownArrow};
    };

    void open(int deviceIndex);
    void close(SDL_JoystickID id, std::vector<InputEvent>& events);
    void axis(const SDL_ControllerAxisEvent& motion, std::vector<InputEvent>& events);

    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
    std::map<SDL_JoystickID, Stick> sticks_;
};

}  // namespace engine::sdl
