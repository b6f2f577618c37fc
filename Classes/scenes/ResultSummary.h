#pragma once

#include <string>
#include <vector>

#include "model/GameEnd.h"

class Achievement;
class Game;

namespace engine {
class Node;
}

// The result screen's lines beyond the score: why the game ended, what it achieved, and the
// achievements it unlocked.
namespace result_summary {

// Names of the nodes the result scene file holds for them.
inline constexpr const char* kEndLabel = "labelEnd";
inline constexpr const char* kStatsLabel = "labelStats";
inline constexpr const char* kUnlocksNode = "nodeUnlocks";
inline constexpr const char* kUnlockLabel = "labelUnlock";
inline constexpr const char* kUnlockPicture = "spriteUnlock";
// Unlock rows the card has room for; past them the last row says how many more.
inline constexpr int kUnlockRows = 2;
inline constexpr float kUnlockRowHeight = 20.0f;

// What the result screen says for an end, in a few words.
const char* endText(GameEnd end);

// "12 lines · 64 balls · 41 moves" in the move mode; the time played ("2:05 played") in the
// others, whose limit is time or nothing; then " · 2 hints" for a game played with hints.
std::string statsText(const Game& game);

// "baby_start" reads "Baby start".
std::string achievementTitle(const std::string& name);

// The badge of the mode the achievement belongs to; nullptr when its rules name no mode.
const char* achievementPicture(const Achievement& achievement);

// Fills `holder` with one row per unlock (picture and "Unlocked: <title>"), each centred on
// the holder's x, the first at its origin and each next one `rowHeight` lower; past `maxRows`
// the last row says how many more. Empty list: the holder stays empty.
void showUnlocks(engine::Node* holder, const std::vector<Achievement*>& unlocked, int maxRows,
                 float rowHeight);

// Fills the screen's end, stats and unlock nodes (found by name below `screen`) for the game.
void show(engine::Node* screen, const Game& game, const std::vector<Achievement*>& unlocked);

}  // namespace result_summary
