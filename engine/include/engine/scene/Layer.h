#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A node sized to the window: the base of the game's screens.
class Layer : public Node {
  public:
    static Layer* create();

    bool init() override;
};

}  // namespace engine
