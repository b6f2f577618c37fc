#pragma once

#include "engine/events/KeyCode.h"

namespace engine {

// While a screen takes typed text, the keys that type (Space, and H, which is otherwise the
// hint key) arrive only as text, so typing a space does not also press the focused button.
inline bool typesWhileTextEntry(KeyCode key) {
    return key == KeyCode::Space || key == KeyCode::Hint;
}

}  // namespace engine
