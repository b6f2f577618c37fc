#pragma once

#include <vector>

#include "engine/events/InputSource.h"
#include "web/WebGamepad.h"

namespace engine::web {

// Mouse, touch and pen reach the game through the page's one pointer path (Pointer Events, see
// library_sorvel_web.js): the first pointer pressed on the canvas is touch 0 until it lifts, in
// design coordinates. Escape and Backspace are the back key; arrows, Enter, Space and Tab pass
// through for keyboard play (Shift+Tab too), and game controllers arrive as the same keys. The
// mouse moving without a press is announced, as it hides the keyboard focus. While a screen takes
// typed text, a key that types one character arrives as that text and Backspace erases. Events are
// queued by the browser's callbacks and handed to the director at the start of the next frame.
class WebInput : public InputSource {
  public:
    explicit WebInput(const char* canvasSelector);
    ~WebInput() override;
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void pollEvents(std::vector<InputEvent>& events) override;

    // A pointer event at a pixel of the canvas's backing store (y down).
    void pointer(InputEvent::Kind kind, float pixelX, float pixelY);
    // `command`: Ctrl or Meta is held, so the key is the browser's (Ctrl+R), never typed text.
    bool key(const char* name, bool pressed, bool repeat, bool shift = false, bool command = false);
    // A press and release of the back key (the phone's Back button, caught by the page).
    void backKey();

  private:
    std::vector<InputEvent> pending_;
    WebGamepad gamepads_;
};

}  // namespace engine::web
