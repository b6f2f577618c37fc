#pragma once

#include "local/LocalSocialPlugin.h"

namespace local {

// What the local game service lists: the game's achievements (asked for when a screen opens,
// once the achievement engine exists) and the four modes' leaderboards.
LocalSocialPlugin::Catalogue gameCatalogue();

}  // namespace local
