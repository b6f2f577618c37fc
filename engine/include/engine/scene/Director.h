#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class InputSource;
class Scheduler;
class Touch;
struct InputEvent;

// Runs the frames and keeps the scene stack. One frame: deliver the queued input, run the
// scheduler (timers, then actions), switch scenes if the stack changed, draw through the renderer
// if there is one, drain the autorelease pool.
//
// Scene changes asked for during a frame take effect after the scheduler, so no scene goes away
// under a running callback; asked for between frames they take effect at once (or, from inside
// an event dispatch, at the start of the next frame).
// The outgoing scene gets its exit hooks, and its cleanup when it has left the stack; the
// incoming one gets its enter hooks, also when a pop reveals it.
class Director {
  public:
    static Director* getInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Scene stack. A null scene, or one already on the stack, is refused with a log line;
    // runWithScene only starts the first.
    bool runWithScene(Scene* scene);
    bool pushScene(Scene* scene);
    bool replaceScene(Scene* scene);
    // Popping the last scene leaves nothing to show and asks the application to end.
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return runningScene_; }
    std::size_t getSceneStackDepth() const { return stack_.size(); }
    // Bottom first.
    const RefVector<Scene>& getSceneStack() const { return stack_; }

    // Window. The backend installs the view; without one every size is zero.
    View* getView() const { return view_; }
    void setView(View* view);
    Size getFrameSize() const;
    // The window in points: 320 wide under the game's fixed-width policy.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // Pixels of art per design point.
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float factor);

    // Frame loop. The backend owns the clock: it calls mainLoop about every animation interval
    // with the seconds since the last frame (headless: exactly 1/60 s a frame).
    double getAnimationInterval() const { return animationInterval_; }
    void setAnimationInterval(double seconds);
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // The frame statistics overlay: off until asked for; a backend that can draw it reads this.
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }
    // One frame when the loop is on; nothing when it is stopped.
    void mainLoop(float dt);
    void runFrame(float dt);
    unsigned long long getTotalFrames() const { return totalFrames_; }
    // Seconds of frames run since the last reset.
    double getElapsedTime() const { return elapsedTime_; }

    // Asks the application to end; the backend's loop sees it and quits.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // Backend seams; not owned.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void setInputSource(InputSource* input) { input_ = input; }
    // Whether the player is on the keys (or a controller) rather than a pointer: the keyboard
    // focus shows from screen to screen while it is true.
    bool isUsingKeys() const { return usingKeys_; }
    void setUsingKeys(bool usingKeys) { usingKeys_ = usingKeys; }
    InputSource* getInputSource() const { return input_; }
    // Whether the running screen takes typed text. While it does, the backends deliver what the
    // keyboard types as kTextTypedEvent and Backspace as kTextErasedEvent instead of the keys
    // Space, Backspace (the back key) and H; the other keys stay keys.
    bool isTextEntry() const { return textEntry_; }
    void setTextEntry(bool on) { textEntry_ = on; }

    // The quads the running scene would draw now, back to front.
    void collectQuads(std::vector<Quad>& quads) const;

    // Leaves the director as new: every scene exits and is cleaned up, timers, actions and
    // listeners are dropped, the settings return to their defaults and the pool is drained.
    void reset();

  private:
    Director();
    ~Director() = default;

    void applySceneChanges();
    void discard(Scene* scene);
    void deliver(const InputEvent& event);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    RefVector<Scene> stack_;
    RefPtr<Scene> runningScene_;
    RefPtr<View> view_;
    Renderer* renderer_ = nullptr;
    InputSource* input_ = nullptr;
    bool textEntry_ = false;
    RefVector<Touch> touches_;
    std::vector<Quad> frameQuads_;
    float contentScaleFactor_ = 1.0f;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool displayStats_ = false;
    bool endRequested_ = false;
    bool usingKeys_ = false;
    bool inFrame_ = false;
    bool applying_ = false;
    // The running scene changed since the last frame's end: pictures it alone used can go.
    bool sceneSwitched_ = false;
    unsigned long long totalFrames_ = 0;
    double elapsedTime_ = 0.0;
};

}  // namespace engine
