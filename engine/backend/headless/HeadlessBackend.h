#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/InputSource.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Platform.h"
#include "engine/scene/View.h"
#include "headless/RecordingAudioDevice.h"
#include "headless/TemporaryFolder.h"

namespace engine {
class Application;
class Director;
}  // namespace engine

namespace engine::headless {

// The backend for tests and tools: no window and no pixels, a clock that moves only when told.
// It sets the director up for a frame size and design resolution, makes a temporary writable
// folder and installs a recording audio device; advance runs frames of exactly 1/60 s. Injected
// touches and keys are queued and delivered at the start of the next frame. One at a time; its
// destruction leaves the director, the caches, the audio engine and the search paths as they
// were, so the next test starts clean.
class HeadlessBackend : public InputSource, public Platform {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // What the engine is told the program is called while a test runs.
    static constexpr const char* kApplicationName = "headless";

    // 640 x 960 pixels with the 320-point-wide design of the game.
    HeadlessBackend();
    explicit HeadlessBackend(const Size& frameSize, const Size& designSize = Size(320, 480),
                             ResolutionPolicy policy = ResolutionPolicy::FixedWidth);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Director* getDirector() const;
    View* getView() const;
    // The writable folder of this run, and what the game played.
    const TemporaryFolder& getFolder() const { return *folder_; }
    RecordingAudioDevice* getAudio() const { return audio_; }

    // Runs round(seconds * 60) frames through the director's loop (none while it is stopped).
    void advance(double seconds);
    void runFrames(int frames);

    // Touches at design-space points.
    void touchBegan(const Point& location, int id = 0);
    void touchMoved(const Point& location, int id = 0);
    void touchEnded(const Point& location, int id = 0);
    void touchCancelled(const Point& location, int id = 0);
    // Began and ended at the same point, delivered in the same frame.
    void tap(const Point& location, int id = 0);
    // The mouse moving with no button down.
    void pointerMoved(const Point& location);

    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // Pressed and released, delivered in the same frame.
    void pressKey(KeyCode key);
    // What the keyboard delivers while a screen takes typed text: the text typed, and Backspace.
    void typeText(const std::string& text);
    void eraseText();

    // Application lifecycle, as the operating system would drive it.
    bool launch(Application& application);
    void enterBackground();
    void enterForeground();

    // Addresses the game asked to open, and what the next ones report.
    const std::vector<std::string>& getOpenedUrls() const { return openedUrls_; }
    void setOpenUrlResult(bool result) { openUrlResult_ = result; }
    bool isEndRequested() const;

    void pollEvents(std::vector<InputEvent>& events) override;
    bool openURL(const std::string& url) override;
    // What the system is said to ask for; none unless a test sets it.
    std::vector<std::string> preferredLanguages() const override { return languages_; }
    void setPreferredLanguages(std::vector<std::string> languages) {
        languages_ = std::move(languages);
    }

  private:
    void queue(InputEvent::Kind kind, const Point& location, int id, KeyCode key);

    std::unique_ptr<TemporaryFolder> folder_;
    std::vector<std::string> languages_;
    RecordingAudioDevice* audio_ = nullptr;
    std::vector<std::string> searchPaths_;
    std::string resourceRoot_;
    std::vector<InputEvent> pending_;
    std::vector<std::string> openedUrls_;
    bool openUrlResult_ = true;
};

}  // namespace engine::headless
