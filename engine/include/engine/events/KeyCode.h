#pragma once

namespace engine {

// Keys the game can hear. The platform's back button arrives as Back (6), which is also what
// the desktop's Escape key produces.
enum class KeyCode : int {
    None = 0,
    Pause = 1,
    Back = 6,
    Escape = Back,
    Backspace = 7,
    Tab = 8,
    Enter = 9,
    Space = 10,
    Menu = 11,
    // Shift+Tab: a step back through a screen's controls.
    BackTab = 12,
    LeftArrow = 20,
    RightArrow = 21,
    UpArrow = 22,
    DownArrow = 23,
    // The H key (a controller's Y): the game's hint.
    Hint = 30,
};

}  // namespace engine
