#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/EngineLifecycle.h"
#include "sdl/FramePacer.h"
#include "sdl/SdlInput.h"
#include "sdl/SdlRenderer.h"

namespace engine {
class Application;
}

namespace engine::sdl {

class SdlAudioDevice;

struct SdlWindowOptions {
    // The program's name (the window's title) and the player's folder, from the platform.
    EngineSetup engine;
    // Window size in screen points; a HiDPI screen gives more pixels, and the frame is those.
    int width = 432;
    int height = 768;
};

struct SdlRunOptions {
    // Run this many frames of exactly 1/60 s as fast as they go, then stop; 0 runs in real time
    // until the window closes or the game ends.
    int frames = 0;
    // Written as PNG from the last frame when set.
    std::string screenshot;
    // Called before each frame's events are read, with the number of the frame (from 0); a
    // script pushes its input into SDL's event queue here.
    std::function<void(unsigned long long frame)> beforeFrame;
};

// The desktop backend: one window with its renderer, the mouse and keys, sound, and the frame
// loop. It installs itself into the director (view, renderer, input) and the audio engine, and
// drives the application's lifecycle: launch, background when the window is minimised or loses
// focus, foreground when it comes back, and a clean end when the window closes.
class SdlBackend {
  public:
    // Asks the application for its drawing-surface attributes, then opens the window; null
    // (with a log line) when SDL can make no window or renderer.
    static std::unique_ptr<SdlBackend> create(Application& application,
                                              const SdlWindowOptions& options = {});
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // The application's launch hook; its result.
    bool launch();
    // The frame loop; returns the process exit status (0).
    int run(const SdlRunOptions& options = {});
    // One frame of dt seconds: events, the director's frame, present.
    void runFrame(float dt);
    // Flushes the key-value store, ends the audio, leaves the director and caches empty and
    // closes the window. Runs once; the destructor calls it too.
    void shutdown();

    // Saved as PNG after the next drawn frame (the current picture when the loop is stopped).
    void requestScreenshot(const std::string& path);
    bool saveScreenshot(const std::string& path);

    bool isQuitRequested() const { return quit_; }
    bool isInBackground() const { return background_; }

    SDL_Window* getWindow() const { return window_; }
    SdlRenderer* getRenderer() const { return renderer_.get(); }
    SDL_Renderer* getSdlRenderer() const { return sdlRenderer_; }
    SdlInput* getInput() const { return input_.get(); }
    // Null once the audio engine has dropped it.
    SdlAudioDevice* getAudio() const { return audio_; }

    // A window point (SDL's mouse coordinates) as a design-space point.
    Point windowPointToDesign(float x, float y) const;

  private:
    SdlBackend() = default;
    bool open(Application& application, const SdlWindowOptions& options);
    void pumpEvents();
    void handleWindowEvent(const SDL_WindowEvent& event);
    void enterBackground();
    void enterForeground();
    // Fits the design into the window's size as it is now.
    void followOutputSize();
    // Draws the current scene again without running time (the loop is stopped).
    void redraw();
    void present();
    void takeScreenshots();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    SdlAudioDevice* audio_ = nullptr;
    FramePacer pacer_;
    std::vector<std::string> screenshots_;
    bool quit_ = false;
    bool background_ = false;
    bool shutDown_ = false;
    bool drewThisFrame_ = false;
};

}  // namespace engine::sdl
