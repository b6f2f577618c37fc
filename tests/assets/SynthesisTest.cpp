#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Dsp.h"
#include "Music.h"
#include "Sounds.h"

namespace {

using assetgen::dsp::Signal;

double peakDb(const Signal& signal) {
    float peak = 0;
    for (float sample : signal) {
        peak = std::max(peak, std::abs(sample));
    }
    return 20 * std::log10(peak);
}

struct Recipe {
    const char* name;
    Signal (*make)();
    double peakDb;
};

// Each effect peaks where its recipe says (before the game's 0.4 effect volume), starts from
// silence and ends in it, so none clicks.
TEST(Synthesis, EffectsPeakAtTheirLevelsAndStartAndEndInSilence) {
    namespace sounds = assetgen::sounds;
    const Recipe recipes[] = {
        {"hit", sounds::hit, -6},          {"explode", sounds::explode, -14},
        {"move", sounds::move, -10},       {"cantMove", sounds::cantMove, -8},
        {"slideIn", sounds::slideIn, -16}, {"press", sounds::press, -8},
        {"gameEnd", sounds::gameEnd, -6},  {"tick", sounds::tick, -6},
    };
    for (const Recipe& recipe : recipes) {
        const Signal signal = recipe.make();
        ASSERT_FALSE(signal.empty()) << recipe.name;
        EXPECT_NEAR(peakDb(signal), recipe.peakDb, 0.01) << recipe.name;
        EXPECT_EQ(signal.front(), 0.0f) << recipe.name;
        EXPECT_EQ(signal.back(), 0.0f) << recipe.name;
    }
}

struct Loop {
    const char* name;
    assetgen::music::Stereo (*make)();
    double bpm;
};

// The loops are levelled to about -17 dB RMS and never pass -1 dBFS. At the loop point the
// wave moves no more than it does where any other bar begins: the overhang folded onto the start
// carries the end's tails across.
TEST(Synthesis, MusicLoopsAreLevelledAndJoinLikeAnyOtherBar) {
    namespace music = assetgen::music;
    const Loop loops[] = {
        {"menu", music::menu, 98}, {"game", music::game, 105}, {"result", music::result, 120}};
    for (const Loop& loop : loops) {
        SCOPED_TRACE(loop.name);
        const music::Stereo take = loop.make();
        ASSERT_EQ(take.left.size(), take.right.size());
        double power = 0;
        for (std::size_t i = 0; i < take.left.size(); ++i) {
            power += take.left[i] * take.left[i] + take.right[i] * take.right[i];
        }
        const double rmsDb = 10 * std::log10(power / (2.0 * take.left.size()));
        EXPECT_LE(std::max(peakDb(take.left), peakDb(take.right)), -1 + 1e-4);
        EXPECT_NEAR(rmsDb, -17, 1.5);

        const auto bar = static_cast<std::size_t>(std::lround(4 * 60 * 44100 / loop.bpm));
        const std::size_t bars = take.left.size() / bar;
        double hardest = 0;
        for (std::size_t b = 1; b < bars; ++b) {
            hardest =
                std::max<double>(hardest, std::abs(take.left[b * bar] - take.left[b * bar - 1]));
        }
        const double seam = std::abs(take.left.front() - take.left.back());
        EXPECT_LE(seam, 1.25 * hardest + 1e-3);
    }
}

}  // namespace
