#pragma once

#include <string>

namespace engine {

class Platform;

// Bits per channel that the game asks of the drawing surface, before a window is made.
struct GLContextAttrs {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

// The game's application object derives from this. The backend calls the lifecycle hooks;
// there is one application at a time, reached through getInstance.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The latest application constructed and not yet destroyed; null when there is none.
    static Application* getInstance();

    // Asked for before the window is created.
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Hands the address to the platform; false when nothing could open it (or there is no
    // platform, or the address is empty).
    bool openURL(const std::string& url);

    // The backend's platform calls; not owned.
    static void setPlatform(Platform* platform);
    static Platform* getPlatform();

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();
};

}  // namespace engine
