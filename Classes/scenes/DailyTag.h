#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "model/DailyChallenge.h"

namespace engine {
class Node;
}

// What tells a daily challenge's game from an ordinary one: a tag hanging under the game
// screen's awning with the challenge's date, written the player's way.
namespace daily_tag {

inline constexpr const char* kName = "tagDaily";
inline constexpr const char* kLabelName = "labelDaily";

// "Daily challenge · 30/12/2026" in the player's language.
std::string text(const DailyChallenge& challenge);
// The tag for the challenge centred at `centre` in `parent`, or none when the game is no daily
// challenge (a tag shown before is taken away).
void show(engine::Node* parent, const std::optional<DailyChallenge>& challenge,
          const engine::Point& centre);
// The same hanging from a bar: mostly below its bottom edge, across its middle.
void showUnder(engine::Node* bar, const std::optional<DailyChallenge>& challenge);
// A tag of the same look with other words, named `name`, hanging from the bar (the watch screen
// says with one what it shows).
void showTextUnder(engine::Node* bar, const std::string& words, const char* name);

}  // namespace daily_tag
