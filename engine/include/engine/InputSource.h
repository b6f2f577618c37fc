#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/KeyCode.h"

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
    };

    Kind kind = Kind::TouchBegan;
    int touchId = 0;
    Point location;
    KeyCode key = KeyCode::None;
};

// The custom event of a pointer moving over the window without a press (what hides the focus).
inline constexpr const char* kPointerMovedEvent = "engine_pointer_moved";

// The window side of a backend: the director polls it once at the start of every frame and
// delivers what it returns, in order.
class InputSource {
  public:
    virtual ~InputSource() = default;
    // Appends the events queued since the last poll.
    virtual void pollEvents(std::vector<InputEvent>& events) = 0;
};

}  // namespace engine
