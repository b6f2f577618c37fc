/*
 * Gives each mode a fixed word and finds the mode again from exactly that word or its decimal
 * number.
 */
#include "model/GameModeName.h"

namespace {

// gameModeNamed searches this list alone, so a mode missing here could be printed but not looked
// up.
constexpr GameMode kModes[] = {MoveMode, TimeMode, ActionMode, EndlessMode};

}  // namespace

const char* gameModeName(GameMode mode) {
    switch (mode) {
        case MoveMode:
            return "move";
        case TimeMode:
            return "time";
        case ActionMode:
            return "action";
        case EndlessMode:
            return "endless";
    }
    return "?";
}

std::optional<GameMode> gameModeNamed(const std::string& name) {
    for (const GameMode mode : kModes) {
        if (name == gameModeName(mode) || name == std::to_string(static_cast<int>(mode))) {
            return mode;
        }
    }
    return std::nullopt;
}
