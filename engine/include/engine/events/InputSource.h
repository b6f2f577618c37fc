#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/KeyCode.h"

namespace engine {

// One raw input event from the backend. Touch locations are already in design space (points,
// origin bottom left); a backend converts window pixels with View::convertFramePointToDesign.
struct InputEvent {
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyPressed,
        KeyReleased,
        // The pointer moved with no button down; the director announces it as kPointerMovedEvent.
        PointerMoved,
        // While a screen takes typed text (Director::setTextEntry): what a key typed, in UTF-8,
        // and the key that takes the last letter back (Backspace).
        TextTyped,
        TextErased,
    };

    Kind kind = Kind::TouchBegan;
    int touchId = 0;
    Point location;
    KeyCode key = KeyCode::None;
    std::string text;  // TextTyped
};

// The custom event of a pointer moving over the window without a press (what hides the focus).
inline constexpr const char* kPointerMovedEvent = "engine_pointer_moved";
// The custom events of typed text: the user data is the typed text's `const std::string*`.
inline constexpr const char* kTextTypedEvent = "engine_text_typed";
inline constexpr const char* kTextErasedEvent = "engine_text_erased";

// The window side of a backend: the director polls it once at the start of every frame and
// delivers what it returns, in order.
class InputSource {
  public:
    virtual ~InputSource() = default;
    // Appends the events queued since the last poll.
    virtual void pollEvents(std::vector<InputEvent>& events) = 0;
};

}  // namespace engine
