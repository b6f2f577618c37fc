#include "sdl/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine::sdl {

float FramePacer::beginFrame(double interval, Clock::time_point now) {
    interval_ =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
    if (!started_) {
        started_ = true;
        frameStart_ = now;
        due_ = now;
        return static_cast<float>(interval);
    }
    const double elapsed = std::chrono::duration<double>(now - frameStart_).count();
    frameStart_ = now;
    return std::min(static_cast<float>(elapsed), kMaxStep);
}

void FramePacer::waitForNextFrame() {
    // Due times advance by whole intervals; a late frame starts a new schedule rather than
    // rushing to catch up.
    due_ += interval_;
    const Clock::time_point now = Clock::now();
    if (due_ < now) {
        due_ = now;
        return;
    }
    std::this_thread::sleep_until(due_);
}

}  // namespace engine::sdl
