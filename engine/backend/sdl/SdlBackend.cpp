/*
 * Ties the engine to one SDL window. open builds things in dependency order and shutdown takes
 * them apart, engine first and SDL last. Each pass of run hands over to runFrame, which reads
 * events, lets the director advance and draw, takes screenshots and then presents. Window events
 * change only flags and the view's size, apart from the background and foreground hooks and the
 * repaint of a stopped loop. drewThisFrame_ links drawing, screenshots and presenting: a frame
 * that drew nothing is not presented.
 */
#include "sdl/SdlBackend.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/media/BitmapFont.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/media/TrueTypeFont.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "sdl/RendererChoice.h"
#include "sdl/SdlAudioDevice.h"

namespace engine::sdl {
namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
// How long a stopped loop waits for an event before looking again.
constexpr int kIdleWaitMs = 250;

// SDL reads these attributes when a window or context is made, so they must be set before
// SDL_CreateWindow.
void requestContextAttributes(const GLContextAttrs& attrs) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencil);
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(Application& application,
                                               const SdlWindowOptions& options) {
    // The constructor is private, so std::make_unique cannot be used. When open fails, the
    // destructor runs here and finds shutDown_ already set.
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    if (!backend->open(application, options)) {
        return nullptr;
    }
    return backend;
}

bool SdlBackend::open(Application& application, const SdlWindowOptions& options) {
    // A click on the window while another one has the focus still counts as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError("SdlBackend: cannot start SDL: %s", SDL_GetError());
        // The engine has not been started yet, so the flag keeps the destructor from shutting it
        // down. The failures further on call shutdown instead, because by then there is an engine
        // to end.
        shutDown_ = true;
        return false;
    }
    startEngine(options.engine);
    preferFlatRenderer();
    application.initGLContextAttrs();
    requestContextAttributes(Application::getGLContextAttrs());
    window_ = SDL_CreateWindow(options.engine.applicationName.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        logError("SdlBackend: cannot open a window: %s", SDL_GetError());
        shutdown();
        return false;
    }
    sdlRenderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sdlRenderer_ == nullptr) {
        logWarning("SdlBackend: no accelerated renderer (%s); drawing in software", SDL_GetError());
        // The hint must be set before the software renderer is created and shows its first
        // picture.
        drawSoftwareWithoutGl();
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdlRenderer_ == nullptr) {
        logError("SdlBackend: cannot make a renderer: %s", SDL_GetError());
        shutdown();
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
    // The callback holds this, which stays valid because the backend cannot be copied and owns the
    // input object.
    input_ =
        std::make_unique<SdlInput>([this](float x, float y) { return windowPointToDesign(x, y); });

    // The frame is the window in pixels at start; the game's design height follows from it.
    Director* director = Director::getInstance();
    director->setView(View::create(options.engine.applicationName, renderer_->outputSize()));
    director->setRenderer(renderer_.get());
    director->setInputSource(input_.get());

    auto audio = std::make_unique<SdlAudioDevice>();
    // The audio engine takes ownership; audio_ is only a borrowed pointer for update and getAudio,
    // and shutdown clears it.
    audio_ = audio.get();
    AudioEngine::getInstance()->setDevice(std::move(audio));
    AutoreleasePool::current().drain();
    return true;
}

SdlBackend::~SdlBackend() {
    shutdown();
}

bool SdlBackend::launch() {
    Application* application = Application::getInstance();
    return application != nullptr && application->applicationDidFinishLaunching();
}

// In a window 432 points wide with 864 output pixels, x = 100 becomes pixel 200 before the
// letterbox is taken off. A window size of 0 leaves the coordinate unscaled, and without a view or
// window the point comes back unchanged.
Point SdlBackend::windowPointToDesign(float x, float y) const {
    const View* view = Director::getInstance()->getView();
    if (view == nullptr || window_ == nullptr) {
        return Point(x, y);
    }
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const Size output = renderer_->outputSize();
    // Window points to output pixels (more of them on a HiDPI screen), then out of the
    // letterbox into the frame the view knows.
    const Point pixel(windowWidth > 0 ? x * output.width / static_cast<float>(windowWidth) : x,
                      windowHeight > 0 ? y * output.height / static_cast<float>(windowHeight) : y);
    return view->convertFramePointToDesign(renderer_->letterbox().toFrame(pixel));
}

// Minimising can bring both a minimised and a focus-lost event; background_ lets the application
// hear of it once. The touch is cancelled before the application's hook runs.
void SdlBackend::enterBackground() {
    if (background_) {
        return;
    }
    background_ = true;
    input_->cancelTouch();
    if (Application* application = Application::getInstance()) {
        application->applicationDidEnterBackground();
    }
}

// A window that gains focus while still minimised stays in the background; a later restore event
// brings it forward.
void SdlBackend::enterForeground() {
    if (!background_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) {
        return;
    }
    background_ = false;
    pacer_.restart();
    if (Application* application = Application::getInstance()) {
        application->applicationWillEnterForeground();
    }
}

void SdlBackend::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            followOutputSize();
            [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED:
            // The window's picture may be gone: a running loop draws the next frame in full, a
            // stopped one draws its last picture again.
            renderer_->invalidate();
            // A stopped loop does not reach runFrame, so nothing else would repaint the window.
            if (!Director::getInstance()->isAnimating()) {
                redraw();
                present();
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            // Closing only sets the flag; runFrame returns before drawing and run then leaves its
            // loop.
            quit_ = true;
            break;
        default:
            break;
    }
}

void SdlBackend::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            quit_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            handleWindowEvent(event.window);
        } else {
            input_->handle(event);
        }
    }
}

// The screens keep their layout; the design is fitted into the window as it is now. Looked at
// every frame too, since a renderer may learn its new size after the window's event.
void SdlBackend::followOutputSize() {
    View* view = Director::getInstance()->getView();
    const Size output = renderer_->outputSize();
    if (view != nullptr && output.width > 0.0f && output.height > 0.0f &&
        view->getFrameSize() != output) {
        view->resizeFrame(output);
        renderer_->invalidate();
    }
}

// collectQuads gathers the scene as it stands and mainLoop is not called. The flag set at the end
// tells runFrame that there is something to present.
void SdlBackend::redraw() {
    followOutputSize();
    renderer_->invalidate();
    std::vector<Quad> quads;
    Director::getInstance()->collectQuads(quads);
    renderer_->drawFrame(quads);
    drewThisFrame_ = true;
}

void SdlBackend::present() {
    SDL_RenderPresent(sdlRenderer_);
}

void SdlBackend::requestScreenshot(const std::string& path) {
    screenshots_.push_back(path);
}

bool SdlBackend::saveScreenshot(const std::string& path) {
    const Image image = renderer_->readPixels();
    if (!image.isValid() || !image.saveToFile(path)) {
        logError("SdlBackend: cannot write the screenshot %s", path.c_str());
        return false;
    }
    log("SdlBackend: screenshot %s (%d x %d)", path.c_str(), image.getWidth(), image.getHeight());
    return true;
}

// With no frame drawn, the scene is drawn again so there are fresh pixels to read. A path that
// cannot be written is logged and dropped with the rest, not tried again.
void SdlBackend::takeScreenshots() {
    if (screenshots_.empty()) {
        return;
    }
    if (!drewThisFrame_) {
        redraw();
    }
    for (const std::string& path : screenshots_) {
        saveScreenshot(path);
    }
    screenshots_.clear();
}

void SdlBackend::runFrame(float dt) {
    pumpEvents();
    if (quit_) {
        return;
    }
    followOutputSize();
    Director* director = Director::getInstance();
    const unsigned long long before = director->getTotalFrames();
    drewThisFrame_ = false;
    director->mainLoop(dt);
    // Both tests are needed: the frame count shows that the director ran a frame, and
    // drewLastFrame that the renderer drew it.
    drewThisFrame_ = director->getTotalFrames() != before && renderer_->drewLastFrame();
    // Pixels are read before presenting, since SDL does not keep the back buffer's contents
    // afterwards. A redraw made for a screenshot is presented below.
    takeScreenshots();
    if (drewThisFrame_) {
        present();
    }
    if (audio_ != nullptr) {
        audio_->update();
    }
}

int SdlBackend::run(const SdlRunOptions& options) {
    Director* director = Director::getInstance();
    const bool fixed = options.frames > 0;
    // With frames = 3 the loop runs frames 0, 1 and 2; the screenshot is requested at frame 2,
    // since 2 + 1 == 3, and the loop breaks at 3. Such a run uses neither the pacer nor the idle
    // wait.
    for (unsigned long long frame = 0; !quit_ && !director->isEndRequested(); ++frame) {
        if (fixed && frame >= static_cast<unsigned long long>(options.frames)) {
            break;
        }
        if (options.beforeFrame) {
            options.beforeFrame(frame);
        }
        if (fixed && frame + 1 == static_cast<unsigned long long>(options.frames) &&
            !options.screenshot.empty()) {
            requestScreenshot(options.screenshot);
        }
        if (fixed) {
            runFrame(kFixedStep);
            continue;
        }
        if (!director->isAnimating()) {
            // Stopped (in the background): sleep until something happens.
            SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
            pumpEvents();
            takeScreenshots();
            pacer_.restart();
            continue;
        }
        runFrame(pacer_.beginFrame(director->getAnimationInterval()));
        pacer_.waitForNextFrame();
    }
    // A quit makes runFrame return before its screenshots, so requests still waiting are served
    // here.
    if (!screenshots_.empty()) {
        takeScreenshots();
    }
    return 0;
}

// The flag is set before any work, so a second call, such as the destructor's, does nothing.
// renderer_ wraps sdlRenderer_ and so goes before it, and the SDL renderer goes before its window.
void SdlBackend::shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    // Scenes leave first (what they write on the way out is saved too), then the settings are
    // written and the sound closed; the window goes last.
    shutdownEngine();
    audio_ = nullptr;
    renderer_.reset();
    input_.reset();
    if (sdlRenderer_ != nullptr) {
        SDL_DestroyRenderer(sdlRenderer_);
        sdlRenderer_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    SDL_Quit();
}

}  // namespace engine::sdl
