#pragma once

#include <string>

#include "model/GameMode.h"

class Achievement;

// How an achievement is shown to the player: its readable title, the mode it belongs to, its
// tier within the mode (1 to 5, in the order they are defined) and its medal picture.
namespace achievement_look {

// "king_of_move" reads "King of move".
std::string titleOf(const std::string& name);
// The mode of the counter its first rule watches; the move mode when it watches none.
GameMode modeOf(const Achievement& achievement);
int tierOf(const Achievement& achievement);
// "medal_move_2.png", or "medal_move_2_locked.png" for a locked one.
std::string medalImage(GameMode mode, int tier, bool unlocked);

}  // namespace achievement_look
