#include "engine/scene/Scene.h"

#include <limits>

#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(Director::getInstance()->getWinSize());
    camera_ = Camera::create();
    if (camera_ == nullptr) {
        return false;
    }
    // Lowest z, so it stays first whatever the screens are added with.
    addChild(camera_, std::numeric_limits<int>::min());
    return true;
}

Camera* Scene::getDefaultCamera() const {
    return getChildren().contains(camera_) ? camera_ : nullptr;
}

}  // namespace engine
