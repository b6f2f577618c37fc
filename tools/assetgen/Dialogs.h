#pragma once

#include "Canvas.h"

// What the game lays over a screen for a moment: the confirmation card and the dimming behind
// it, the keyboard focus ring of its buttons, the toast and the mark of a refused move.
namespace assetgen::dialogs {

Canvas dim();          // dialog_dim.png, black at 55 %, stretched over the window
Canvas card();         // dialog_card.png, nine-slice 128 x 128, insets 40 (radius 16 pt, lip)
Canvas focusRing();    // dialog_focus.png, nine-slice 64 x 64, insets 24
Canvas toast();        // toast.png, nine-slice pill 96 x 72, insets 36
Canvas refusedMove();  // refused_move.png, 66 x 66: a ring and a cross over one cell

}  // namespace assetgen::dialogs
