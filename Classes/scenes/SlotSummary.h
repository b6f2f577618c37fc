#pragma once

#include <ctime>
#include <optional>
#include <string>

class Game;

namespace engine {
class Node;
}

// What a save-slot button shows around its date label: a "time played" pictogram before the
// label, a second line with the score, what the mode has left and the time of day of the save,
// and the word "Empty" on a slot without a game.
namespace slot_summary {

// Names of the nodes it adds to a slot button.
inline constexpr const char* kPlayedPicture = "spritePlayed";
inline constexpr const char* kDetailsLabel = "labelDetails";
inline constexpr const char* kEmptyLabel = "labelEmpty";
inline constexpr const char* kEmptyText = "Empty";

// The time of day in the player's locale without the seconds ("21:47", "9:47 PM").
std::string timeOfDay(std::time_t when);
// When the file was last written; nothing when it cannot be asked.
std::optional<std::time_t> modifiedTime(const std::string& path);
// "1234 pts · 41 moves left · 21:47"; the time mode says its seconds left, the others no
// limit; without a time the last part is left out.
std::string detailsText(const Game& game, const std::optional<std::time_t>& saved);

// Takes away what an earlier show or showEmpty added.
void clear(engine::Node* slot);
// A filled slot: the pictogram left of `dateLabel` and the details line under it.
void show(engine::Node* slot, engine::Node* dateLabel, const Game& game,
          const std::optional<std::time_t>& saved);
void showEmpty(engine::Node* slot);

}  // namespace slot_summary
