#pragma once

#include "model/GameMode.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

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

// The menu's play, load and daily buttons: the scene file's and the spares beside them.
struct MenuButtons {
    engine::Button* play = nullptr;
    engine::Button* sparePlay = nullptr;
    engine::Button* load = nullptr;
    engine::Button* spareLoad = nullptr;
    engine::Button* daily = nullptr;
    engine::Button* spareDaily = nullptr;
};

// Gives the four buttons their captions.
void captionButtons(const MenuButtons& buttons);
// The best scores as stored now (labels below `menu`), and the play caption for the chosen mode.
void refresh(engine::Node* menu, const MenuButtons& buttons, GameMode chosen);

}  // namespace menu_captions
