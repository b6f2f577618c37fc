#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Camera;

// The root of what the director shows. Sized to the window; its child at index 0 is the default
// camera, so the first node added to it is child 1.
class Scene : public Node {
  public:
    static Scene* create();

    bool init() override;
    // Null once the camera has been removed from the scene.
    Camera* getDefaultCamera() const;

  private:
    Camera* camera_ = nullptr;
};

}  // namespace engine
