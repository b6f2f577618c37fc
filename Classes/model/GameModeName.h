#pragma once

#include <optional>
#include <string>

#include "model/GameMode.h"

// The modes' names on command lines and in printed figures: "move", "time", "action", "endless".
const char* gameModeName(GameMode mode);
// The mode of a name, or of its number 0..3; nothing for anything else.
std::optional<GameMode> gameModeNamed(const std::string& name);
