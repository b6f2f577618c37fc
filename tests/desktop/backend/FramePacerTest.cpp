#include <gtest/gtest.h>

#include <chrono>

#include "sdl/FramePacer.h"

namespace sorvel::test {
namespace {

using engine::sdl::FramePacer;
using Seconds = std::chrono::duration<double>;

constexpr double kFrame = 1.0 / 60.0;

// The step a frame gets after a gap: the gap itself, but never more than a quarter second, so a
// stall (a debugger, a dragged window) does not jump the game's clock ahead by seconds.
TEST(FramePacer, AStallIsCappedAndTheNextNormalGapIsANormalStep) {
    struct Gap {
        double seconds;
        float step;
    };
    const Gap gaps[] = {
        {kFrame, static_cast<float>(kFrame)},
        {0.5, FramePacer::kMaxStep},
        {kFrame, static_cast<float>(kFrame)},
        {2.0, FramePacer::kMaxStep},
        {0.2, 0.2f},
        {kFrame, static_cast<float>(kFrame)},
    };
    FramePacer pacer;
    FramePacer::Clock::time_point now{};
    EXPECT_FLOAT_EQ(pacer.beginFrame(kFrame, now), static_cast<float>(kFrame)) << "first frame";
    for (const Gap& gap : gaps) {
        now += std::chrono::duration_cast<FramePacer::Clock::duration>(Seconds(gap.seconds));
        EXPECT_NEAR(pacer.beginFrame(kFrame, now), gap.step, 1e-6) << "after " << gap.seconds;
    }
    EXPECT_FLOAT_EQ(FramePacer::kMaxStep, 0.25f);
}

TEST(FramePacer, AfterARestartTheFirstFrameIsANormalStepWhateverTheGap) {
    FramePacer pacer;
    FramePacer::Clock::time_point now{};
    pacer.beginFrame(kFrame, now);
    pacer.restart();
    now += std::chrono::seconds(30);
    EXPECT_FLOAT_EQ(pacer.beginFrame(kFrame, now), static_cast<float>(kFrame));
    now += std::chrono::duration_cast<FramePacer::Clock::duration>(Seconds(kFrame));
    EXPECT_NEAR(pacer.beginFrame(kFrame, now), kFrame, 1e-6);
}

}  // namespace
}  // namespace sorvel::test
