#pragma once

#include "engine/scene/Application.h"

// The application: the backend calls these hooks. A platform's entry point makes the one GameApp
// and hands it to its backend, which installs a view first if it has a window, e.g.
//
//     GameApp app;               // lives as long as the process runs the game
//     backend.launch(app);       // initGLContextAttrs, then applicationDidFinishLaunching
//
// Launching sets the search paths (under FileUtils' resource root), the 320-point-wide design
// size over whatever view is installed (or a new 640 x 960 "My Game" view), the art's content
// scale, the ball sheet, the audio and achievement singletons and the frame rate, then runs the
// splash screen.
class GameApp : public engine::Application {
  public:
    GameApp() = default;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    // Keeps the game in progress (slot 0), stops the frame loop and pauses the music; the
    // foreground restarts both.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
