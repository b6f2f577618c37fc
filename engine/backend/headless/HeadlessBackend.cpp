/*
 * Drives the engine from code instead of from a window. The constructor starts the engine and
 * registers this object as the Director's input source and the Application's platform. Touch, key
 * and text calls only add events to pending_, where they wait in call order until pollEvents hands
 * them over. Time advances through advance or runFrames, so a caller queues input first and then
 * runs frames. The destructor resets the engine and puts back the file settings it found.
 */
#include "headless/HeadlessBackend.h"

#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/EngineLifecycle.h"

namespace engine::headless {
namespace {
// The backend constructed last. A second one is logged but not refused, and it takes over this
// slot.
HeadlessBackend* active = nullptr;
}

HeadlessBackend::HeadlessBackend() : HeadlessBackend(Size(640, 960)) {}

HeadlessBackend::HeadlessBackend(const Size& frameSize, const Size& designSize,
                                 ResolutionPolicy policy) {
    if (active != nullptr) {
        logError("HeadlessBackend: another backend is still active");
    }
    active = this;
    FileUtils* files = FileUtils::getInstance();
    // Read before the engine starts, so the destructor can restore what was set before this
    // backend existed.
    searchPaths_ = files->getSearchPaths();
    resourceRoot_ = files->getResourceRoot();
    folder_ = std::make_unique<TemporaryFolder>();
    startEngine(EngineSetup{kApplicationName, ""});
    audio_ = RecordingAudioDevice::install();
    Director* director = Director::getInstance();
    View* view = View::create(kApplicationName, frameSize);
    view->setDesignResolutionSize(designSize.width, designSize.height, policy);
    director->setView(view);
    director->setInputSource(this);
    Application::setPlatform(this);
    AutoreleasePool::current().drain();
}

HeadlessBackend::~HeadlessBackend() {
    // The engine is reset while the folder and the current search paths still exist; only then are
    // the paths restored and the folder dropped.
    resetEngine();
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths(searchPaths_);
    files->setResourceRoot(resourceRoot_);
    folder_.reset();
    AutoreleasePool::current().drain();
    // Cleared only if still this object, so a platform set by someone else in the meantime stays
    // in place.
    if (Application::getPlatform() == this) {
        Application::setPlatform(nullptr);
    }
    if (active == this) {
        active = nullptr;
    }
}

Director* HeadlessBackend::getDirector() const {
    return Director::getInstance();
}

View* HeadlessBackend::getView() const {
    return Director::getInstance()->getView();
}

void HeadlessBackend::advance(double seconds) {
    // Rounds to the nearest whole frame: 2.4 frames' worth of seconds runs 2, and 2.6 runs 3.
    // Truncating instead would lose a frame whenever the division lands just below a whole number.
    runFrames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

void HeadlessBackend::runFrames(int frames) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        director->mainLoop(kFrameSeconds);
    }
}

void HeadlessBackend::queue(InputEvent::Kind kind, const Point& location, int id, KeyCode key) {
    InputEvent event;
    event.kind = kind;
    event.touchId = id;
    event.location = location;
    event.key = key;
    pending_.push_back(event);
}

void HeadlessBackend::touchBegan(const Point& location, int id) {
    queue(InputEvent::Kind::TouchBegan, location, id, KeyCode::None);
}

void HeadlessBackend::touchMoved(const Point& location, int id) {
    queue(InputEvent::Kind::TouchMoved, location, id, KeyCode::None);
}

void HeadlessBackend::touchEnded(const Point& location, int id) {
    queue(InputEvent::Kind::TouchEnded, location, id, KeyCode::None);
}

void HeadlessBackend::touchCancelled(const Point& location, int id) {
    queue(InputEvent::Kind::TouchCancelled, location, id, KeyCode::None);
}

void HeadlessBackend::pointerMoved(const Point& location) {
    queue(InputEvent::Kind::PointerMoved, location, 0, KeyCode::None);
}

// Both events are queued together, so a single poll delivers the press and the release.
void HeadlessBackend::tap(const Point& location, int id) {
    touchBegan(location, id);
    touchEnded(location, id);
}

void HeadlessBackend::keyPressed(KeyCode key) {
    queue(InputEvent::Kind::KeyPressed, Point(), 0, key);
}

void HeadlessBackend::keyReleased(KeyCode key) {
    queue(InputEvent::Kind::KeyReleased, Point(), 0, key);
}

void HeadlessBackend::pressKey(KeyCode key) {
    keyPressed(key);
    keyReleased(key);
}

// Builds its event directly because queue has no text parameter. The whole string travels as one
// event.
void HeadlessBackend::typeText(const std::string& text) {
    InputEvent event;
    event.kind = InputEvent::Kind::TextTyped;
    event.text = text;
    pending_.push_back(event);
}

void HeadlessBackend::eraseText() {
    queue(InputEvent::Kind::TextErased, Point(), 0, KeyCode::None);
}

bool HeadlessBackend::launch(Application& application) {
    application.initGLContextAttrs();
    return application.applicationDidFinishLaunching();
}

void HeadlessBackend::enterBackground() {
    if (Application* application = Application::getInstance()) {
        application->applicationDidEnterBackground();
    }
}

void HeadlessBackend::enterForeground() {
    if (Application* application = Application::getInstance()) {
        application->applicationWillEnterForeground();
    }
}

bool HeadlessBackend::isEndRequested() const {
    return Director::getInstance()->isEndRequested();
}

void HeadlessBackend::pollEvents(std::vector<InputEvent>& events) {
    // Appends, keeping whatever the caller's vector already holds; clearing pending_ afterwards
    // means each event is delivered once.
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

// Opens nothing: the address is recorded and the preset result returned, whatever the address is.
bool HeadlessBackend::openURL(const std::string& url) {
    openedUrls_.push_back(url);
    return openUrlResult_;
}

}  // namespace engine::headless
