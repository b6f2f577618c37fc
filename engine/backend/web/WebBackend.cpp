#include "web/WebBackend.h"

#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "web/WebAudioDevice.h"
#include "web/WebGLRenderer.h"
#include "web/WebInput.h"
#include "web/WebLibrary.h"
#include "web/WebStorage.h"

namespace engine::web {
namespace {

// Log lines go to the browser's console at their level, so an error shows as one.
void logToConsole(LogLevel level, const std::string& tag, const std::string& text) {
    int flags = EM_LOG_CONSOLE;
    switch (level) {
        case LogLevel::Debug:
            flags |= EM_LOG_DEBUG;
            break;
        case LogLevel::Info:
            flags |= EM_LOG_INFO;
            break;
        case LogLevel::Warning:
            flags |= EM_LOG_WARN;
            break;
        case LogLevel::Error:
            flags |= EM_LOG_ERROR;
            break;
    }
    emscripten_log(flags, "[%s] %s", tag.c_str(), text.c_str());
}

void onFrame(void* backend) {
    static_cast<WebBackend*>(backend)->frame(emscripten_get_now());
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* backend) {
    static_cast<WebBackend*>(backend)->layout();
    return EM_FALSE;
}

// Returning true lets the browser give the context back later.
EM_BOOL onContextLost(int, const void*, void* backend) {
    static_cast<WebBackend*>(backend)->contextLost();
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void* backend) {
    static_cast<WebBackend*>(backend)->contextRestored();
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* backend) {
    static_cast<WebBackend*>(backend)->setVisible(event->hidden == 0);
    return EM_FALSE;
}

// Longer gaps (a stalled tab) are played as one short frame instead of a jump.
constexpr double kLongestFrameSeconds = 0.25;

// The work of the frames, for the benchmark: with `finish` each frame also waits for the
// GPU, so the time is the whole frame's.
struct FrameClock {
    double milliseconds = 0.0;
    int frames = 0;
    bool finish = false;
} frameClock;

// The one backend of the page, for the page's calls.
WebBackend* runningBackend = nullptr;

}  // namespace

// The page caught the browser's Back (see index.html).
extern "C" EMSCRIPTEN_KEEPALIVE void sorvelWebBackKey() {
    if (runningBackend != nullptr) {
        runningBackend->backKey();
    }
}

// Starts measuring the frames anew.
extern "C" EMSCRIPTEN_KEEPALIVE void sorvelWebMeasureFrames(int finish) {
    frameClock = FrameClock();
    frameClock.finish = finish != 0;
}

// The mean time of a frame since measuring started, in milliseconds; 0 before any frame.
extern "C" EMSCRIPTEN_KEEPALIVE double sorvelWebFrameMilliseconds() {
    return frameClock.frames > 0 ? frameClock.milliseconds / frameClock.frames : 0.0;
}

WebBackend::WebBackend() {
    setLogSink(logToConsole);
    runningBackend = this;
}

WebBackend::~WebBackend() {
    Director::getInstance()->setRenderer(nullptr);
    Director::getInstance()->setInputSource(nullptr);
    if (Application::getPlatform() == this) {
        Application::setPlatform(nullptr);
    }
    setLogSink({});
    if (runningBackend == this) {
        runningBackend = nullptr;
    }
}

bool WebBackend::run(Application& application, const EngineSetup& setup,
                     std::function<void()> beforeLaunch, std::function<void()> afterLaunch) {
    // The folder becomes the writable one once it is loaded, not before.
    startEngine(EngineSetup{setup.applicationName, ""});
    writableFolder_ = setup.writablePath.empty() ? "/data" : setup.writablePath;
    application_ = &application;
    beforeLaunch_ = std::move(beforeLaunch);
    afterLaunch_ = std::move(afterLaunch);
    application.initGLContextAttrs();
    const GLContextAttrs& wanted = Application::getGLContextAttrs();

    int width = 0, height = 0;
    sorvelWebFitCanvas(kCanvas, &width, &height);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // The canvas itself is opaque: the game draws straight-alpha pixels over black.
    attributes.alpha = EM_FALSE;
    attributes.depth = wanted.depth > 0 ? EM_TRUE : EM_FALSE;
    attributes.stencil = wanted.stencil > 0 ? EM_TRUE : EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        logError("WebBackend: this browser cannot draw with WebGL");
        sorvelWebNotifyPage("no-webgl");
        return false;
    }

    Director* director = Director::getInstance();
    renderer_ = std::make_unique<WebGLRenderer>();
    if (!renderer_->isReady()) {
        logError("WebBackend: WebGL cannot build the game's shaders here");
        renderer_.reset();
        sorvelWebNotifyPage("no-shaders");
        return false;
    }
    director->setRenderer(renderer_.get());
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, onContextRestored);
    director->setView(View::create(setup.applicationName,
                                   Size(static_cast<float>(width), static_cast<float>(height))));
    input_ = std::make_unique<WebInput>(kCanvas);
    director->setInputSource(input_.get());
    Application::setPlatform(this);
    AudioEngine::getInstance()->setDevice(std::make_unique<WebAudioDevice>());
    FileUtils::getInstance()->setResourceRoot(kResourceFolder);

    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    WebStorage::open(writableFolder_, [this] { launch(); });
    return true;
}

void WebBackend::launch() {
    if (beforeLaunch_) {
        beforeLaunch_();
    }
    application_->applicationDidFinishLaunching();
    if (afterLaunch_) {
        afterLaunch_();
    }
    sorvelWebNotifyPage("started");
    lastFrame_ = emscripten_get_now();
    emscripten_set_main_loop_arg(onFrame, this, 0, EM_FALSE);
}

void WebBackend::layout() {
    int width = 0, height = 0;
    sorvelWebFitCanvas(kCanvas, &width, &height);
    // The screens keep the layout they were built with; the design is fitted into the window.
    if (View* view = Director::getInstance()->getView()) {
        view->resizeFrame(Size(static_cast<float>(width), static_cast<float>(height)));
    }
}

void WebBackend::frame(double nowMilliseconds) {
    Director* director = Director::getInstance();
    // The browser calls at the display's rate; the game asks for its own interval.
    const double seconds = (nowMilliseconds - lastFrame_) / 1000.0;
    if (seconds < director->getAnimationInterval() * 0.9) {
        return;
    }
    lastFrame_ = nowMilliseconds;
    director->mainLoop(static_cast<float>(std::min(seconds, kLongestFrameSeconds)));
    if (frameClock.finish) {
        glFinish();
    }
    frameClock.milliseconds += emscripten_get_now() - nowMilliseconds;
    ++frameClock.frames;
    if (director->isEndRequested()) {
        end();
    }
}

void WebBackend::setVisible(bool visible) {
    if (visible == visible_ || application_ == nullptr) {
        return;
    }
    visible_ = visible;
    if (visible) {
        lastFrame_ = emscripten_get_now();
        application_->applicationWillEnterForeground();
    } else {
        application_->applicationDidEnterBackground();
        WebStorage::sync();
    }
}

// A page cannot close itself: the game stops and the page offers to start it again.
void WebBackend::end() {
    emscripten_cancel_main_loop();
    // Scenes leave and the settings are written before the folder goes to IndexedDB.
    shutdownEngine();
    WebStorage::sync();
    sorvelWebNotifyPage("ended");
}

void WebBackend::contextLost() {
    logWarning("WebBackend: the browser took the drawing context away; the game goes on unseen");
    if (renderer_) {
        renderer_->contextLost();
    }
}

void WebBackend::contextRestored() {
    if (!renderer_) {
        return;
    }
    if (!renderer_->contextRestored()) {
        logError("WebBackend: WebGL cannot build the game's shaders again");
        sorvelWebNotifyPage("no-shaders");
        return;
    }
    log("WebBackend: the drawing context is back");
}

void WebBackend::backKey() {
    if (input_) {
        input_->backKey();
    }
}

bool WebBackend::openURL(const std::string& url) {
    return sorvelWebOpenURL(url.c_str()) != 0;
}

std::vector<std::string> WebBackend::preferredLanguages() const {
    char joined[512] = {};
    sorvelWebLanguages(joined, sizeof joined);
    std::vector<std::string> languages;
    std::string all = joined;
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = std::min(all.find(',', start), all.size());
        if (end > start) {
            languages.push_back(all.substr(start, end - start));
        }
        start = end + 1;
    }
    return languages;
}

}  // namespace engine::web
