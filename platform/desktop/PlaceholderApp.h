#pragma once

#include "engine/Application.h"

namespace desktop {

// Stands in for the game's application until its screens exist: the game's view settings and
// a title card, so the window, the renderer and the input can be seen working.
class PlaceholderApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace desktop
