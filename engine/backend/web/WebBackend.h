#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/EngineLifecycle.h"
#include "engine/scene/Platform.h"

namespace engine {
class Application;
}

namespace engine::web {

class WebGLRenderer;
class WebInput;

// The browser backend: the page's canvas with a WebGL context, mouse, touch and keys, Web
// Audio, the preloaded resource package and a writable folder kept in IndexedDB. run returns at
// once; the browser then calls the frames. One for the life of the page.
class WebBackend : public Platform {
  public:
    static constexpr const char* kCanvas = "#canvas";
    // Where the build's resource package is mounted.
    static constexpr const char* kResourceFolder = "/resources";

    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // Sets the engine up on the page, loads the stored files, then launches the application
    // and starts the frames. `beforeLaunch` runs once the writable folder is loaded (what the
    // platform keeps there can be opened then), `afterLaunch` right after the launch. False
    // when the page cannot draw (no WebGL).
    // The setup's writable path is the folder kept in IndexedDB.
    bool run(Application& application, const EngineSetup& setup,
             std::function<void()> beforeLaunch = {}, std::function<void()> afterLaunch = {});

    // Only web and mail addresses open, in a new tab that cannot reach back to the game.
    bool openURL(const std::string& url) override;
    // navigator.languages, most wanted first.
    std::vector<std::string> preferredLanguages() const override;

    // Fits the canvas to the window again (the browser's resize).
    void layout();
    // One animation frame of the browser.
    void frame(double nowMilliseconds);
    void setVisible(bool visible);
    // The browser's Back, as the page catches it.
    void backKey();
    // The browser took the WebGL context away, and gave it back (empty).
    void contextLost();
    void contextRestored();

  private:
    void launch();
    void end();

    Application* application_ = nullptr;
    std::string writableFolder_;
    std::function<void()> beforeLaunch_;
    std::function<void()> afterLaunch_;
    std::unique_ptr<WebGLRenderer> renderer_;
    std::unique_ptr<WebInput> input_;
    double lastFrame_ = 0.0;
    bool visible_ = true;
};

}  // namespace engine::web
