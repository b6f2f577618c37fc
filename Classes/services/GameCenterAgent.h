#pragma once

#include "services/GameServiceController.h"

// The Game Center controller of Apple's builds; this build never creates it.
class GameCenterAgent : public GameServiceController {
  public:
    // Null when its plugins cannot be loaded.
    static GameCenterAgent* create();

    bool init() override;
};
