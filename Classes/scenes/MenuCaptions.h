#pragma once

#include "model/GameMode.h"

class MenuLayer;

// The menu's words: under each mode its best score (its limit is written in the scene file),
// and a caption under the play, load and daily buttons, the play one saying "Resume" when the
// chosen mode has a game in progress, the daily one too when a game of the mode's challenge is
// kept, with today's best of the challenge under it.
namespace menu_captions {

inline constexpr const char* kCaptionName = "labelCaption";
// The second line under the daily buttons: today's best, once a game of the day is finished.
inline constexpr const char* kDailyBestName = "labelDailyBest";
inline constexpr const char* kDailyBestText = "Today %d";
inline constexpr const char* kPlayText = "Play";
inline constexpr const char* kResumeText = "Resume";
inline constexpr const char* kLoadText = "Load";
inline constexpr const char* kDailyText = "Daily";

// "labelBestMove" and so on: the scene file's label of a mode's best score.
const char* bestLabelName(GameMode mode);

// Gives the menu's play, load and daily buttons (the scene file's and the spares) their captions.
void captionButtons(MenuLayer* menu);
// The best scores as stored now, and the play caption for the chosen mode.
void refresh(MenuLayer* menu);

}  // namespace menu_captions
