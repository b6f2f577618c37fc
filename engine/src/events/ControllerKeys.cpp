/*
 * Turns gamepad input into keyboard events, so code that handles keys can serve a pad as well.
 * Buttons map one to one to keys, while a stick axis acts as a pair of keys of which at most one
 * is held.
 */
#include "engine/events/ControllerKeys.h"

namespace engine {

KeyCode keyOfPadButton(PadButton button) {
    switch (button) {
        case PadButton::A:
            return KeyCode::Enter;
        case PadButton::B:
            return KeyCode::Back;
        case PadButton::Start:
            return KeyCode::Pause;
        case PadButton::Up:
            return KeyCode::UpArrow;
        case PadButton::Down:
            return KeyCode::DownArrow;
        case PadButton::Left:
            return KeyCode::LeftArrow;
        case PadButton::Right:
            return KeyCode::RightArrow;
        case PadButton::LeftShoulder:
            return KeyCode::BackTab;
        case PadButton::RightShoulder:
            return KeyCode::Tab;
        case PadButton::Y:
            return KeyCode::Hint;
    }
    return KeyCode::None;
}

void queueKey(std::vector<InputEvent>& events, KeyCode key, bool pressed) {
    InputEvent input;
    input.kind = pressed ? InputEvent::Kind::KeyPressed : InputEvent::Kind::KeyReleased;
    input.key = key;
    events.push_back(input);
}

// A value that meets none of the three conditions leaves the held key as it is, so a stick resting
// between the two thresholds does not flicker between press and release.
void StickAxis::follow(float value, std::vector<InputEvent>& events) {
    KeyCode now = held_;
    if (value <= -kPushed) {
        now = negative_;
    } else if (value >= kPushed) {
        now = positive_;
    } else if (value > -kReleased && value < kReleased) {
        now = KeyCode::None;
    }
    if (now == held_) {
        return;
    }
    if (held_ != KeyCode::None) {
        // The release goes out before the press, so a stick flung from one side to the other does
        // not show both keys down.
        queueKey(events, held_, false);
    }
    if (now != KeyCode::None) {
        queueKey(events, now, true);
    }
    held_ = now;
}

}  // namespace engine
