#pragma once

#include "model/GameMode.h"

class BoardSprite;
class Game;
class GameScreen;

namespace engine {
class Node;
}

// What the game screen's counter says besides its number: a caption that names what it counts,
// the time mode's last seconds made loud, and the action mode's bar that fills until the next
// growth.
namespace game_counters {

// Names of the nodes the game scene file holds for them.
inline constexpr const char* kCaption = "labelCounterCaption";
inline constexpr const char* kGrowthTrack = "spriteGrowthTrack";
inline constexpr const char* kGrowthFill = "spriteGrowthFill";
inline constexpr int kFinalSeconds = 10;
// How much larger the counter stands in the final seconds, and the peak of its pulse.
inline constexpr float kFinalScale = 1.25f;
inline constexpr float kPulseScale = 1.6f;
inline constexpr float kGrowthSeconds = 2.0f;

// "MOVES LEFT", "TIME LEFT" or "TIME PLAYED".
const char* captionText(GameMode mode);
// The time mode's last ten seconds (or a clock already out).
bool inFinalSeconds(const Game& game);
// How full the bar is `seconds` after a growth: 0 at the growth, 1 when the next one is due.
float growthProgress(float seconds);

// Brings the caption, the counter's look (`baseScale` is its normal scale) and the growth bar
// in line with the game; the counter pulses on each call in the final seconds.
void refresh(engine::Node* screen, engine::Node* counter, const Game& game, float baseScale);

// Fills the growth bar below `screen` every frame while the board's timer runs on an action
// game; `shown` says which game the screen shows. Both are the screen's own and outlive the bar.
void followGrowth(engine::Node* screen, const GameScreen* shown, const BoardSprite* board);

}  // namespace game_counters
