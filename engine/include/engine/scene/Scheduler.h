#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class ActionManager;
class Ref;

// Timed callbacks per target, and the frame's time step: update runs the due timers, then the
// actions. A target is not retained; a node unschedules its timers when it goes away.
class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = ~0u;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `callback` every `interval` seconds (0: every frame) with the time since its last
    // call, `repeat` more times after the first (kRepeatForever: until unscheduled), the first
    // call `delay` seconds after the interval would have made it. Scheduling a key that the
    // target already has only changes its interval. An empty key or callback is refused.
    bool schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    bool schedule(Callback callback, Ref* target, float interval, bool paused,
                  const std::string& key) {
        return schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
    }
    void unschedule(const std::string& key, const Ref* target);
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Ref* target) const;

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    void setActionManager(ActionManager* actionManager) { actionManager_ = actionManager; }

    // How fast the timers and actions run: each frame's time step is multiplied by it (a
    // replay watched at 4x runs at 4). Negative is taken as 0; the director's reset gives 1.
    void setTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

  private:
    struct Timer;
    Timer* find(const std::string& key, const Ref* target) const;

    std::vector<std::unique_ptr<Timer>> timers_;
    ActionManager* actionManager_ = nullptr;
    bool updating_ = false;
    float timeScale_ = 1.0f;
};

}  // namespace engine
