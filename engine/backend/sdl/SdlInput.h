#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/events/InputSource.h"
#include "sdl/SdlController.h"

namespace engine::sdl {

// Turns SDL's mouse and key events into the engine's input events: the left mouse button is
// touch 0 (press, drag, release) at its design-space point; Escape, Backspace and the system's
// back key are the back key. The director polls the queue at the start of each frame.
class SdlInput : public InputSource {
  public:
    // Window point (SDL's mouse coordinates) to design point.
    using PointMapping = std::function<Point(float x, float y)>;

    explicit SdlInput(PointMapping toDesign) : toDesign_(std::move(toDesign)) {}

    // True when the event was input and has been queued (or swallowed, as a key repeat).
    bool handle(const SDL_Event& event);
    // Ends a press that will get no release (the window lost focus).
    void cancelTouch();
    bool isTouchDown() const { return touchDown_; }

    void pollEvents(std::vector<InputEvent>& events) override;

    // The engine key of an SDL key; KeyCode::None for keys the game does not hear.
    static KeyCode keyOf(SDL_Keycode key);
    const SdlController& getControllers() const { return controllers_; }

  private:
    void queueTouch(InputEvent::Kind kind, float x, float y);

    PointMapping toDesign_;
    SdlController controllers_;
    std::vector<InputEvent> pending_;
    bool touchDown_ = false;
    Point lastTouch_;
};

}  // namespace engine::sdl
