/*
 * Makes cameras through the same autorelease helper that Node::create uses.
 */
#include "engine/scene/Camera.h"

namespace engine {

Camera* Camera::create() {
    return createAutoreleased<Camera>();
}

}  // namespace engine
