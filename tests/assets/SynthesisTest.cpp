#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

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

// The meter reads what EBU Tech 3341 expects: a 1 kHz tone at -20 dBFS in both channels is
// -20 LUFS, whatever its length; silence stays below the absolute gate.
TEST(Synthesis, LoudnessMeterReadsTheReferenceTone) {
    for (double seconds : {1.0, 20.0}) {
        Signal tone(static_cast<std::size_t>(seconds * 44100));
        for (std::size_t i = 0; i < tone.size(); ++i) {
            tone[i] = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * 1000 * i / 44100.0));
        }
        EXPECT_NEAR(assetgen::dsp::integratedLoudness(tone, tone), -20, 0.1) << seconds;
    }
    const Signal silence(44100 * 2, 0.0f);
    EXPECT_LE(assetgen::dsp::integratedLoudness(silence, silence), -70);
}

struct Loop {
    const char* name;
    assetgen::music::Stereo (*make)();
    double bpm;
};

// The loops are levelled to -16 LUFS and never pass -1 dBFS. At the loop point the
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
        EXPECT_LE(std::max(peakDb(take.left), peakDb(take.right)), -1 + 1e-4);
        EXPECT_NEAR(assetgen::dsp::integratedLoudness(take.left, take.right), -16, 0.5);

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
