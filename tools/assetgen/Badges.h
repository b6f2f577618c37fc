#pragma once

#include <string>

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

// The mode's name as the pictures write it in English: "MOVES", "TIME", "ACTION", "ENDLESS".
const char* title(Mode mode);

// The pictures with words take them in the player's language; without, in English.
Canvas badge(Mode mode);                               // mode_*.png, 40 x 40 pt
Canvas pill(Mode mode, const std::string& name = "");  // mode_*_2.png, 132 x 40 pt, named
// item_mode_*_1/2/3.png: the menu's card; state 2 pressed, state 3 the chosen mode.
Canvas card(Mode mode, int state, const std::string& name = "");
Canvas newBest(const std::string& words = "");  // new_high_score.png

}  // namespace assetgen::badges
