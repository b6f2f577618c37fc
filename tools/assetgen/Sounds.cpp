/*
 * Synthesises each effect sample by sample from oscillators, noise and filters, then passes it
 * through one finishing step that fades the ends and sets the peak level. Every recipe follows the
 * same path: size the buffer from a length in seconds, turn the sample index into time, and shape
 * the tones with envelopes over that time. Oscillators, noise and filters are local to each call
 * and carry state from one sample to the next, so samples must be made in order, and effects do
 * not affect one another.
 */
#include "Sounds.h"

#include <algorithm>

namespace assetgen::sounds {
namespace {

using dsp::Biquad;
using dsp::kRate;
using dsp::Phase;
using dsp::Signal;

double seconds(int sample) {
    return static_cast<double>(sample) / kRate;
}

// Every effect starts and ends in silence, so neither end clicks: a millisecond in, five out.
Signal finish(Signal signal, double peakDb) {
    // The ramp is cut to the signal's length, so a very short signal is not overrun and an empty
    // one skips both loops.
    const int rise = std::min<int>(dsp::samples(0.001), static_cast<int>(signal.size()));
    for (int i = 0; i < rise; ++i) {
        signal[static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(rise);
    }
    const int fade = std::min<int>(dsp::samples(0.005), static_cast<int>(signal.size()));
    for (int i = 0; i < fade; ++i) {
        // Counts back from the end: i = 0 silences the last sample, and the gain rises towards the
        // middle.
        signal[signal.size() - 1 - static_cast<std::size_t>(i)] *=
            static_cast<float>(i) / static_cast<float>(fade);
    }
    // Comes after the fades, so a peak that they soften is not what sets the level.
    dsp::normalise(signal, peakDb);
    return signal;
}

}  // namespace

Signal hit() {
    Signal out(static_cast<std::size_t>(dsp::samples(0.150)));
    Phase body, partial;
    const double partialGain = dsp::dbToGain(-14);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(static_cast<int>(i));
        // The pitch rises by about a whole tone in the first 25 ms. The partial follows at 2.76
        // times that pitch, which is no whole multiple, hence the bell-like colour. Its extra
        // decay brings it to about 37% after 20 ms, on top of the envelope both share.
        const double f = dsp::glide(1046, 1175, 0.025, t);
        const double tone = dsp::sine(body.advance(f)) + partialGain *
                                                             dsp::sine(partial.advance(2.76 * f)) *
                                                             std::exp(-t / 0.02);
        out[i] = static_cast<float>(tone * dsp::pluck(t, 0.002, 0.045));
    }
    return finish(out, -6);
}

Signal explode() {
    Signal out(static_cast<std::size_t>(dsp::samples(0.400)));
    Phase thump;
    Phase sparkle[3];
    // The three sparkles are C, E and G of one major chord, entering 25 ms apart once the noise
    // burst is over or nearly so.
    const double sparkleHz[3] = {2093, 2637, 3136};
    const double sparkleAt[3] = {0.030, 0.055, 0.080};
    const double sparkleGain = dsp::dbToGain(-16);
    dsp::Noise noise(7);
    Biquad band;
    band.set(Biquad::Kind::BandPass, 2500, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(static_cast<int>(i));
        double sample =
            dsp::sine(thump.advance(dsp::glide(520, 160, 0.070, t))) * dsp::pluck(t, 0.001, 0.035);
        // Falls in a straight line to zero at 25 ms: at 10 ms the gain is 1 - 0.4 = 0.6. The test
        // keeps it from going negative afterwards.
        const double burst = t < 0.025 ? 1 - t / 0.025 : 0;
        sample += 1.5 * band.process(noise.white()) * burst;
        for (int k = 0; k < 3; ++k) {
            sample += sparkleGain * dsp::sine(sparkle[k].advance(sparkleHz[k])) *
                      dsp::pluck(t - sparkleAt[k], 0.001, 0.030);
        }
        out[i] = static_cast<float>(sample);
    }
    return finish(out, -14);
}

Signal move() {
    Signal out(static_cast<std::size_t>(dsp::samples(0.220)));
    dsp::Noise noise(11);
    Biquad band;
    Phase tone;
    const double toneGain = dsp::dbToGain(-8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(static_cast<int>(i));
        // The filter is retuned every 32 samples, which is often enough for a smooth sweep without
        // new coefficients for each sample. Index 0 passes the test, so the filter is set before
        // its first use.
        if (i % 32 == 0) {
            band.set(Biquad::Kind::BandPass, dsp::glide(500, 2000, 0.180, t), 3);
        }
        // Rises for 15 ms, then follows half a cosine down over 205 ms. It passes 0.5 at 117.5 ms
        // and reaches zero at 220 ms, the length of the buffer, so changing one means changing the
        // other.
        const double envelope =
            t < 0.015 ? t / 0.015 : 0.5 * (1 + std::cos(std::numbers::pi * (t - 0.015) / 0.205));
        const double sample = 3 * band.process(noise.pink()) +
                              toneGain * dsp::sine(tone.advance(dsp::glide(220, 330, 0.180, t)));
        out[i] = static_cast<float>(sample * envelope);
    }
    return finish(out, -10);
}

Signal cantMove() {
    Signal out(static_cast<std::size_t>(dsp::samples(0.280)));
    Biquad low;
    low.set(Biquad::Kind::LowPass, 1800, 0.707);
    Phase first, second;
    // A ratio of about 0.977, which takes 311 Hz down to about 304 and 233 down to about 228.
    const double drop = std::pow(2.0, -40.0 / 1200);  // each note sags forty cents
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(static_cast<int>(i));
        double sample = 0;
        if (t < 0.080) {
            sample += dsp::triangle(first.advance(dsp::glide(311, 311 * drop, 0.080, t))) *
                      dsp::pluck(t, 0.003, 0.040);
        }
        // The second note has its own clock, starting 40 ms after the first one stops, so its
        // glide and envelope begin at zero.
        const double u = t - 0.120;
        if (u >= 0 && u < 0.080) {
            sample += dsp::triangle(second.advance(dsp::glide(233, 233 * drop, 0.080, u))) *
                      dsp::pluck(u, 0.003, 0.040);
        }
        // The filter also runs through the gaps, so the cut end of each note rings out instead of
        // stopping dead.
        out[i] = static_cast<float>(low.process(sample));
    }
    return finish(out, -8);
}

Signal slideIn() {
    Signal out(static_cast<std::size_t>(dsp::samples(0.320)));
    dsp::Noise noise(13);
    Biquad band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(static_cast<int>(i));
        if (i % 32 == 0) {
            band.set(Biquad::Kind::BandPass, dsp::glide(3500, 900, 0.300, t), 2);
        }
        // A straight rise for 120 ms, then a squared fall over 200 ms: at 220 ms it is 0.5
        // squared, or 0.25, and it reaches zero just as the buffer ends.
        const double envelope = t < 0.120 ? t / 0.120 : std::pow(1 - (t - 0.120) / 0.200, 2);
        out[i] = static_cast<float>(band.process(noise.white()) * envelope);
    }
    return finish(out, -16);
}

Signal press() {
    Signal out(static_cast<std::size_t>(dsp::samples(0.070)));
    dsp::Noise noise(17);
    Biquad high;
    high.set(Biquad::Kind::HighPass, 3000, 0.707);
    Phase tone;
    const double clickGain = dsp::dbToGain(-10);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(static_cast<int>(i));
        // Noise is drawn and filtered only in the first 4 ms, fading in a straight line; after
        // that only the gliding tone is left.
        const double click = t < 0.004 ? high.process(noise.white()) * (1 - t / 0.004) : 0;
        out[i] = static_cast<float>(dsp::sine(tone.advance(dsp::glide(1400, 900, 0.012, t))) *
                                        dsp::pluck(t, 0.001, 0.015) +
                                    clickGain * click);
    }
    return finish(out, -8);
}

Signal gameEnd() {
    Signal out(static_cast<std::size_t>(dsp::samples(1.8)));
    struct Bell {
        int midi;
        double at;
    };
    // G4, then C5, then E5 G5 C6 together.
    const Bell bells[] = {{67, 0}, {72, 0.14}, {76, 0.28}, {79, 0.28}, {84, 0.28}};
    for (const Bell& bell : bells) {
        Phase carrier, modulator;
        const double f = dsp::noteFrequency(bell.midi);
        // Each bell starts at its own offset and is added to what is there, so the notes ring over
        // one another to the end.
        for (int i = dsp::samples(bell.at); i < static_cast<int>(out.size()); ++i) {
            const double t = seconds(i) - bell.at;
            // The modulation depth falls from 3 towards 0.5, about 1.4 after a quarter of a
            // second, so each note is struck bright and mellows as it rings.
            const double index = 0.5 + 2.5 * std::exp(-t / 0.25);
            const double m = dsp::sine(modulator.advance(3.5 * f));
            const double c = std::sin(dsp::kTwoPi * carrier.advance(f) + index * m);
            out[static_cast<std::size_t>(i)] +=
                static_cast<float>(0.3 * c * dsp::pluck(t, 0.004, 0.5));
        }
    }
    Phase bass;
    const double bassGain = dsp::dbToGain(-12);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(static_cast<int>(i));
        out[i] += static_cast<float>(bassGain * dsp::sine(bass.advance(dsp::noteFrequency(48))) *
                                     dsp::pluck(t, 0.02, 0.6));
    }
    // One reverb runs over the finished mix, so the bells and bass share the same room. It keeps
    // the level at four parts dry to one part wet.
    dsp::Reverb room(1.2);
    for (float& sample : out) {
        sample = static_cast<float>(0.8 * sample + 0.2 * room.process(sample));
    }
    return finish(out, -6);
}

Signal tick() {
    Signal out(static_cast<std::size_t>(dsp::samples(0.060)));
    Phase low, high;
    dsp::Noise noise(19);
    Biquad band;
    band.set(Biquad::Kind::BandPass, 3000, 1.5);
    const double highGain = dsp::dbToGain(-12);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(static_cast<int>(i));
        // The knock is added outside the tone's envelope and is loudest at once; the fade-in at
        // the end softens its first millisecond.
        const double knock = t < 0.002 ? band.process(noise.white()) * (1 - t / 0.002) : 0;
        out[i] = static_cast<float>(
            (dsp::sine(low.advance(1760)) + highGain * dsp::sine(high.advance(4200))) *
                dsp::pluck(t, 0.0005, 0.010) +
            knock);
    }
    return finish(out, -6);
}

}  // namespace assetgen::sounds
