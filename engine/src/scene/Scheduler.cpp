/*
 * Runs keyed callbacks at intervals from a per-frame update, then advances the action manager by
 * the same scaled time step. A timer is identified by its key together with its target, and the
 * timers sit in one vector that update() walks by index. During that walk removal only marks a
 * timer dead, and update() erases the marked ones afterwards, so a callback can schedule or
 * unschedule timers, its own included, without disturbing the walk. Lookups skip dead timers, so a
 * key is free again as soon as it is dropped.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {

struct Scheduler::Timer {
    Callback callback;
    // Held without a reference while the timer waits; update() retains it only around the
    // callback. The target's timers must therefore be unscheduled before it is destroyed.
    Ref* target = nullptr;
    std::string key;
    float interval = 0.0f;
    float delay = 0.0f;
    // Runs still to come after the next one: 0 makes the next run the last, so a repeat of 2 gives
    // three runs.
    unsigned remaining = kRepeatForever;
    double elapsed = 0.0;
    bool delayed = false;
    bool paused = false;
    bool dead = false;
    // Scheduled while timers were running: it starts counting with the next update.
    bool fresh = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::find(const std::string& key, const Ref* target) const {
    for (const auto& timer : timers_) {
        if (!timer->dead && timer->target == target && timer->key == key) {
            return timer.get();
        }
    }
    return nullptr;
}

// Scheduling a live key and target again changes the interval alone: the new callback, repeat,
// delay and pause state are ignored, and the time already counted is kept.
bool Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback || key.empty()) {
        logError("Scheduler::schedule: a timer needs a callback and a key");
        return false;
    }
    interval = std::max(0.0f, interval);
    if (Timer* existing = find(key, target)) {
        if (existing->interval != interval) {
            logDebug("Scheduler: '%s' already scheduled; interval %.4f -> %.4f", key.c_str(),
                     existing->interval, interval);
        }
        existing->interval = interval;
        return true;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = interval;
    timer->delay = std::max(0.0f, delay);
    // A delay replaces the first interval instead of adding to it: delay 2 with interval 0.5 runs
    // at about 2, 2.5 and 3. Without a delay the first run waits one interval.
    timer->delayed = timer->delay > 0.0f;
    timer->remaining = repeat;
    timer->paused = paused;
    timer->fresh = updating_;
    timers_.push_back(std::move(timer));
    return true;
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    if (Timer* timer = find(key, target)) {
        timer->dead = true;
    }
    // Erasing during update() would shift the later timers under its index and make it skip one.
    if (!updating_) {
        std::erase_if(timers_, [](const auto& timer) { return timer->dead; });
    }
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    for (const auto& timer : timers_) {
        if (timer->target == target) {
            timer->dead = true;
        }
    }
    if (!updating_) {
        std::erase_if(timers_, [](const auto& timer) { return timer->dead; });
    }
}

void Scheduler::unscheduleAll() {
    for (const auto& timer : timers_) {
        timer->dead = true;
    }
    if (!updating_) {
        timers_.clear();
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return find(key, target) != nullptr;
}

void Scheduler::pauseTarget(const Ref* target) {
    for (const auto& timer : timers_) {
        if (timer->target == target) {
            timer->paused = true;
        }
    }
}

void Scheduler::resumeTarget(const Ref* target) {
    for (const auto& timer : timers_) {
        if (timer->target == target) {
            timer->paused = false;
        }
    }
}

// Pausing is kept per timer, so the first live timer of the target answers for it; a target
// without timers counts as not paused.
bool Scheduler::isTargetPaused(const Ref* target) const {
    for (const auto& timer : timers_) {
        if (!timer->dead && timer->target == target) {
            return timer->paused;
        }
    }
    return false;
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;
    // A timer fires at the end of the frame's time step; an action it starts begins there too.
    if (actionManager_ != nullptr) {
        actionManager_->setDeferringNewActions(true);
    }
    // Timers scheduled by a callback land at the end and wait for the next update.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        // The timer is owned through a pointer, so it stays where it is even when a callback's
        // schedule() makes the vector reallocate.
        Timer* timer = timers_[i].get();
        if (timer->dead || timer->paused || timer->fresh) {
            continue;
        }
        timer->elapsed += dt;
        const double due = timer->delayed ? timer->delay : timer->interval;
        if (timer->elapsed < due - Action::kTimeEpsilon) {
            continue;
        }
        const float sinceLast = static_cast<float>(timer->elapsed);
        // Carry the overshoot so that a steady interval does not drift, but never more than
        // one interval: a long frame fires a timer once, not in a burst.
        timer->elapsed =
            std::clamp(timer->elapsed - due, 0.0, static_cast<double>(timer->interval));
        // A carry of a whole interval would make the timer due again at once, so it is dropped.
        // With interval 1, an elapsed 1.3 carries 0.3, while 3.5 is clamped to 1 and becomes 0.
        if (timer->elapsed >= timer->interval - Action::kTimeEpsilon) {
            timer->elapsed = 0.0;
        }
        timer->delayed = false;
        const bool last = timer->remaining == 0;
        if (!last && timer->remaining != kRepeatForever) {
            --timer->remaining;
        }
        // Marked before the callback runs, so that the callback can schedule the same key as a new
        // timer instead of finding this one.
        if (last) {
            timer->dead = true;
        }
        // The callback may drop the last reference to its own target; keep it until it returns.
        Ref* target = timer->target;
        if (target != nullptr) {
            target->retain();
        }
        Callback callback = timer->callback;
        callback(sinceLast);
        if (target != nullptr) {
            target->release();
        }
    }
    std::erase_if(timers_, [](const auto& timer) { return timer->dead; });
    for (const auto& timer : timers_) {
        timer->fresh = false;
    }
    updating_ = false;

    // The step is already scaled by timeScale_, so timers and actions slow down together.
    if (actionManager_ != nullptr) {
        actionManager_->setDeferringNewActions(false);
        actionManager_->update(dt);
    }
}

}  // namespace engine
