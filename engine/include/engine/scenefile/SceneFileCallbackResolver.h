#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Ref;

// Turns the callback names of a scene file into handlers: menu items call theirs with the
// sender, buttons with the sender and the control event. An empty handler means "not mine".
class SceneFileCallbackResolver {
  public:
    virtual ~SceneFileCallbackResolver() = default;
    virtual MenuItem::Callback onResolveMenuItemCallback(Ref* target, const char* name) = 0;
    virtual Button::Handler onResolveControlCallback(Ref* target, const char* name) = 0;
};

}  // namespace engine
