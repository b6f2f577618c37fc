#pragma once

#include <vector>

#include "engine/InputSource.h"
#include "web/WebGamepad.h"

namespace engine::web {

// Mouse and touch on the canvas become touch 0 in design coordinates; Escape and Backspace are
// the back key; arrows, Enter, Space, Tab and Shift+Tab pass through for keyboard play, and game
// controllers arrive as the same keys. The mouse moving without a press is announced, as it hides
// the keyboard focus. Events are queued
// by the browser's callbacks and handed to the director at the start of the next frame.
class WebInput : public InputSource {
  public:
    explicit WebInput(const char* canvasSelector);
    ~WebInput() override;
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void pollEvents(std::vector<InputEvent>& events) override;

    // The parts of the browser's events this class reads; public for the callbacks.
    void pointer(InputEvent::Kind kind, double cssX, double cssY);
    bool key(const char* name, bool pressed, bool repeat, bool shift = false);
    // A press and release of the back key (the phone's Back button, caught by the page).
    void backKey();
    // The finger that stands for touch 0, -1 for none.
    long finger = -1;
    bool mouseDown = false;

  private:
    const char* canvas_;
    std::vector<InputEvent> pending_;
    WebGamepad gamepads_;
};

}  // namespace engine::web
