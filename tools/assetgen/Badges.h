#pragma once

#include "Canvas.h"
#include "Pictograms.h"

// The four game modes' badges in their three forms, and the new-best ribbon.
namespace assetgen::badges {

enum class Mode { Move, Time, Action, Endless };

// The file-name word of a mode: "move", "time", "action", "endless".
const char* word(Mode mode);
// The mode's tile colour and pictogram, for the pictures that carry a mode's look elsewhere.
const Rgb& colour(Mode mode);
Icon icon(Mode mode);

Canvas badge(Mode mode);  // mode_*.png, 40 x 40 pt
Canvas pill(Mode mode);   // mode_*_2.png, 132 x 40 pt with the mode's name
// item_mode_*_1/2/3.png: the menu's card; state 2 pressed, state 3 the chosen mode.
Canvas card(Mode mode, int state);
Canvas newBest();  // new_high_score.png

}  // namespace assetgen::badges
