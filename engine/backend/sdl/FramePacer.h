#pragma once

#include <chrono>

namespace engine::sdl {

// Keeps the real-time loop at the director's frame rate without spinning: after a frame it
// sleeps until the next one is due. With vsync the present call has usually waited already and
// the sleep is short or none.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // Seconds since the previous frame began, at most kMaxStep so a stall (a debugger, a dragged
    // window) does not jump the game ahead; starts timing the new frame.
    float beginFrame(double interval) { return beginFrame(interval, Clock::now()); }
    // The same with the frame beginning at `now` (a stall can be played without waiting it out).
    float beginFrame(double interval, Clock::time_point now);
    // Sleeps until one interval after the current frame's due time.
    void waitForNextFrame();
    // Forgets the last frame, so the first one after a pause is a normal step.
    void restart() { started_ = false; }

    static constexpr float kMaxStep = 0.25f;

  private:
    bool started_ = false;
    Clock::time_point frameStart_;
    Clock::time_point due_;
    Clock::duration interval_{};
};

}  // namespace engine::sdl
