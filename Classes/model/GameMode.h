#pragma once

#include <cstdint>

// The decimal value is part of storage keys and slot file names, so the numbers are fixed.
enum GameMode : int32_t {
    MoveMode = 0,     // the counter holds the moves left
    TimeMode = 1,     // the counter holds the seconds left
    ActionMode = 2,   // balls grow on a timer; the counter decides nothing
    EndlessMode = 3,  // no limit; the counter decides nothing
};
