#pragma once

#include "services/GameServiceController.h"

// The Google Play Games controller: the one the game uses.
class GooglePlayAgent : public GameServiceController {
  public:
    // Null when its plugins cannot be loaded.
    static GooglePlayAgent* create();

    bool init() override;
};
