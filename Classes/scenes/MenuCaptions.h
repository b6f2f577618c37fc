#pragma once

#include "model/GameMode.h"

class MenuLayer;

// The menu's words: under each mode its best score (its limit is written in the scene file),
// and a caption under the play and load buttons, the play one saying "Resume" when the chosen
// mode has a game in progress.
namespace menu_captions {

inline constexpr const char* kCaptionName = "labelCaption";
inline constexpr const char* kPlayText = "Play";
inline constexpr const char* kResumeText = "Resume";
inline constexpr const char* kLoadText = "Load";

// "labelBestMove" and so on: the scene file's label of a mode's best score.
const char* bestLabelName(GameMode mode);

// Gives the menu's four play and load buttons (the scene file's and the spares) their captions.
void captionButtons(MenuLayer* menu);
// The best scores as stored now, and the play caption for the chosen mode.
void refresh(MenuLayer* menu);

}  // namespace menu_captions
