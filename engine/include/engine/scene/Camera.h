#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The default camera a scene keeps as its first child. It draws nothing; it is there so that a
// scene's screen is its child at index 1.
class Camera : public Node {
  public:
    static Camera* create();
};

}  // namespace engine
