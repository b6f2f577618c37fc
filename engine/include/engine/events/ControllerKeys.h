#pragma once

#include <vector>

#include "engine/events/InputSource.h"
#include "engine/events/KeyCode.h"

namespace engine {

// What a game controller means to the game: keys. A backend reads its controllers in the
// standard layout and hands the changes here; out come the same key presses and releases the
// keyboard makes, so every screen plays by controller without knowing it.
enum class PadButton { A, B, Start, Up, Down, Left, Right, LeftShoulder, RightShoulder, Y };

// D-pad: the arrows; A: Enter; B: the back key; Start: the pause key; the shoulders step back
// and on like Shift+Tab and Tab; Y: the hint key.
KeyCode keyOfPadButton(PadButton button);

// Appends a press or release of the key.
void queueKey(std::vector<InputEvent>& events, KeyCode key, bool pressed);

// One stick axis as an arrow, held while the stick leans past half way and let go once it is
// back within a third, so a stick resting near the middle does not chatter.
class StickAxis {
  public:
    static constexpr float kPushed = 0.5f;
    static constexpr float kReleased = 1.0f / 3.0f;

    StickAxis(KeyCode negative, KeyCode positive) : negative_(negative), positive_(positive) {}

    // The axis at `value` (-1 to 1): appends the release and the press the change makes.
    void follow(float value, std::vector<InputEvent>& events);
    KeyCode held() const { return held_; }

  private:
    KeyCode negative_;
    KeyCode positive_;
    KeyCode held_ = KeyCode::None;
};

}  // namespace engine
