/*
 * Synthesizes single notes and drum hits, one sample at a time, into fresh mono signals. Each
 * voice sizes its buffer, runs phase accumulators or noise through an envelope and sometimes a
 * filter, and returns the result; nothing is shared between calls. Voices that take a length in
 * seconds add their release to the buffer, while struck and plucked ones have a length of their
 * own. Noise is seeded, so the same arguments give the same samples.
 */
#include "Instruments.h"

#include <algorithm>

namespace assetgen::instruments {
namespace {

using dsp::Biquad;
using dsp::kRate;
using dsp::Phase;

double at(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

// Holds at least one sample, even for a zero or negative length, and starts out silent.
Signal sized(double seconds) {
    return Signal(static_cast<std::size_t>(std::max(1, dsp::samples(seconds))));
}

// Attack, hold until the note's end, then release; smooth at both ends.
double gate(double t, double attack, double length, double release) {
    // This test comes first, so a note should last at least as long as its attack; a shorter one
    // would still be rising when its release is due.
    if (t < attack) {
        return t / attack;
    }
    if (t < length) {
        return 1;
    }
    // The squared fall drops quickly and lands flat on zero: halfway through the release the level
    // is 0.25, not 0.5.
    const double r = (t - length) / release;
    return r >= 1 ? 0 : (1 - r) * (1 - r);
}

// A pitch offset as a frequency factor, 1200 cents to the octave: 7 gives about 1.00405 and -7 its
// inverse.
double cents(double value) {
    return std::pow(2.0, value / 1200);
}

}  // namespace

Signal electricPiano(double frequency, double seconds, double velocity) {
    const double release = 0.12;
    Signal out = sized(seconds + release);
    Phase carrier, modulator;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        // The modulation depth falls from 1.5 at the onset towards 0.4, so the note starts bright
        // and mellows; after 0.25 s it is about 0.8.
        const double index = 0.4 + 1.1 * std::exp(-t / 0.25);
        const double m = dsp::sine(modulator.advance(frequency));
        const double tone = std::sin(dsp::kTwoPi * carrier.advance(frequency) + index * m);
        // The slow decay runs under the gate, so even a held note fades like a struck one, and the
        // gate only shapes its two ends.
        out[i] = static_cast<float>(velocity * tone * std::exp(-t / 1.4) *
                                    gate(t, 0.004, seconds, release));
    }
    return out;
}

Signal sawPad(double frequency, double seconds) {
    const double release = 0.6;
    Signal out = sized(seconds + release);
    Phase voices[3];
    // The small spread makes the voices beat slowly against each other. At 440 Hz they run at
    // about 438.2, 440 and 441.8 Hz.
    const double detune[3] = {cents(-7), 1, cents(7)};
    Biquad low;
    low.set(Biquad::Kind::LowPass, 1100, 0.6);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double sum = 0;
        for (int v = 0; v < 3; ++v) {
            sum += dsp::saw(voices[v].advance(frequency * detune[v]));
        }
        out[i] = static_cast<float>(low.process(sum / 3) * gate(at(i), 0.35, seconds, release));
    }
    return out;
}

Signal trianglePad(double frequency, double seconds) {
    const double release = 0.5;
    Signal out = sized(seconds + release);
    Phase a, b;
    Biquad low;
    low.set(Biquad::Kind::LowPass, 900, 0.6);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Two voices ten cents apart drift in and out of phase: at 440 Hz they differ by about 2.5
        // Hz, which is heard as a slow swell.
        const double sum = dsp::triangle(a.advance(frequency * cents(-5))) +
                           dsp::triangle(b.advance(frequency * cents(5)));
        out[i] = static_cast<float>(low.process(sum / 2) * gate(at(i), 0.3, seconds, release));
    }
    return out;
}

Signal sineBass(double frequency, double seconds) {
    const double release = 0.06;
    Signal out = sized(seconds + release);
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        const double p = phase.advance(frequency);
        // The octave is taken from the same phase, so it stays locked to the fundamental. Going
        // past 1 does no harm here, as the sine repeats every whole phase.
        const double tone = dsp::sine(p) + 0.15 * dsp::sine(2 * p);
        // The level settles from 1 to 0.6, so each note has a push at its start and then sits
        // back.
        out[i] = static_cast<float>(tone * (0.6 + 0.4 * std::exp(-t / 0.3)) *
                                    gate(t, 0.005, seconds, release));
    }
    return out;
}

Signal marimba(double frequency, double velocity) {
    Signal out = sized(1.2);
    Phase low, high;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        // The overtone two octaves up dies about six times faster than the fundamental: a hard
        // knock first, then a plain, round tone.
        const double tone = dsp::sine(low.advance(frequency)) * std::exp(-t / 0.35) +
                            0.3 * dsp::sine(high.advance(4 * frequency)) * std::exp(-t / 0.06);
        out[i] = static_cast<float>(velocity * tone * std::min(1.0, t / 0.002));
    }
    return out;
}

Signal glockenspiel(double frequency, double velocity) {
    Signal out = sized(1.6);
    Phase partials[3];
    // The upper partials are not whole multiples of the fundamental, which is what makes the tone
    // metallic. Each one is also weaker and shorter than the one below it.
    const double ratio[3] = {1, 2.76, 5.4};
    const double gain[3] = {1, 0.35, 0.15};
    const double tau[3] = {0.8, 0.3, 0.12};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        double tone = 0;
        for (int k = 0; k < 3; ++k) {
            tone += gain[k] * dsp::sine(partials[k].advance(frequency * ratio[k])) *
                    std::exp(-t / tau[k]);
        }
        out[i] = static_cast<float>(velocity * tone * std::min(1.0, t / 0.001));
    }
    return out;
}

Signal pluckedString(double frequency, double decay, double brightness, std::uint32_t seed) {
    Signal out = sized(decay);
    // The delay line holds one cycle in whole samples, so the pitch is slightly rounded: 440 Hz
    // gives 100 samples. At least two are needed for the averaging below to have a neighbour.
    const auto period = std::max<std::size_t>(2, static_cast<std::size_t>(kRate / frequency));
    std::vector<double> line(period);
    dsp::Noise noise(seed);
    dsp::OnePole soften;
    // Brightness is meant to run from 0 to 1 and moves the cutoff of the initial noise from 1000
    // to 8000 Hz.
    soften.set(1000 + 7000 * brightness);
    for (double& sample : line) {
        sample = soften.process(noise.white());
    }
    // Loss per round trip for a 60 dB fall over `decay` seconds.
    const double loss = std::pow(10.0, -3.0 / (decay * frequency));
    std::size_t index = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t next = (index + 1) % period;
        const double value = line[index];
        // Each trip round the line mixes a sample with its neighbour, which wears down the high
        // harmonics first. The weights add up to loss: brightness 0 averages the two equally, 0.5
        // mixes them 0.75 to 0.25, and 1 leaves the spectrum alone and only fades.
        line[index] =
            loss * (0.5 + 0.5 * brightness) * value + loss * (0.5 - 0.5 * brightness) * line[next];
        index = next;
        // A millisecond of attack keeps the pick from ticking; the end fades to silence.
        const double attack = std::min(1.0, static_cast<double>(i) / 64);
        // The last 255 samples ramp down to 1/256. Adding to i instead of subtracting from the
        // size keeps the unsigned comparison right for signals shorter than 256 samples.
        const double fade = i + 256 > out.size() ? (out.size() - i) / 256.0 : 1.0;
        out[i] = static_cast<float>(value * attack * fade);
    }
    return out;
}

Signal flute(double frequency, double seconds) {
    const double release = 0.12;
    Signal out = sized(seconds + release);
    Phase tone, vibrato;
    // The seed comes from the pitch, so different notes get different breath while a repeated note
    // is identical: 440 Hz gives 44000.
    dsp::Noise breath(static_cast<std::uint32_t>(frequency * 100));
    Biquad air;
    air.set(Biquad::Kind::BandPass, 2 * frequency, 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        // Vibrato waits 0.2 s and then grows over 0.3 s to 0.6 percent, so short notes stay
        // straight; at 0.35 s it is half way.
        const double depth = 0.006 * std::min(1.0, std::max(0.0, (t - 0.2) / 0.3));
        const double f = frequency * (1 + depth * dsp::sine(vibrato.advance(5)));
        const double p = tone.advance(f);
        const double sample =
            dsp::sine(p) + 0.2 * dsp::sine(3 * p) + 0.15 * air.process(breath.white());
        out[i] = static_cast<float>(sample * gate(t, 0.06, seconds, release));
    }
    return out;
}

Signal whistle(double frequency, double seconds) {
    const double release = 0.08;
    Signal out = sized(seconds + release);
    Phase tone, vibrato;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        // A small scoop up into the note, then a lively vibrato.
        const double scoop = 1 - 0.03 * std::exp(-t / 0.03);
        const double depth = 0.01 * std::min(1.0, t / 0.25);
        // The scoop starts three percent flat, so a 440 Hz note begins at about 427 Hz and closes
        // in on its pitch within a few hundredths of a second.
        const double f = frequency * scoop * (1 + depth * dsp::sine(vibrato.advance(6)));
        out[i] = static_cast<float>(dsp::sine(tone.advance(f)) * gate(t, 0.02, seconds, release));
    }
    return out;
}

Signal brassStab(double frequency, double seconds) {
    const double release = 0.08;
    Signal out = sized(seconds + release);
    Phase a, b;
    Biquad low;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        // New coefficients every 16 samples, about 0.36 ms, follow the sweep closely enough
        // without the cost of doing it for each one. Index 0 counts, so the filter is set before
        // its first use.
        if (i % 16 == 0) {
            // The filter opens fast and settles: the "blat" of a stab.
            const double cutoff = t < 0.03 ? 400 + (3000 - 400) * t / 0.03
                                           : 800 + (3000 - 800) * std::exp(-(t - 0.03) / 0.06);
            low.set(Biquad::Kind::LowPass, cutoff, 0.9);
        }
        const double sum =
            dsp::saw(a.advance(frequency * cents(-4))) + dsp::saw(b.advance(frequency * cents(4)));
        out[i] = static_cast<float>(low.process(sum / 2) * gate(t, 0.01, seconds, release));
    }
    return out;
}

Signal kick() {
    Signal out = sized(0.35);
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        // The pitch falls through the phase accumulator, so the wave stays continuous while it
        // drops; after 30 ms it is at about 76 Hz, the geometric middle.
        out[i] = static_cast<float>(dsp::sine(phase.advance(dsp::glide(120, 48, 0.06, t))) *
                                    std::exp(-t / 0.12) * std::min(1.0, t / 0.001));
    }
    return out;
}

Signal rim() {
    Signal out = sized(0.06);
    Phase tone;
    dsp::Noise noise(23);
    Biquad band;
    band.set(Biquad::Kind::BandPass, 1800, 3);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        // The narrow band-pass lets through little of the noise, hence its gain of 2 beside the
        // tone.
        out[i] = static_cast<float>(
            (0.6 * dsp::sine(tone.advance(820)) + 2 * band.process(noise.white())) *
            std::exp(-t / 0.009));
    }
    return out;
}

Signal shaker(std::uint32_t seed) {
    Signal out = sized(0.09);
    dsp::Noise noise(seed);
    Biquad high;
    high.set(Biquad::Kind::HighPass, 6000, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        // The 6 ms rise makes this a soft swish, where the hat below starts at full level and
        // ticks.
        out[i] = static_cast<float>(high.process(noise.white()) * std::min(1.0, t / 0.006) *
                                    std::exp(-t / 0.022));
    }
    return out;
}

Signal hat(std::uint32_t seed) {
    Signal out = sized(0.08);
    dsp::Noise noise(seed);
    Biquad high;
    high.set(Biquad::Kind::HighPass, 8000, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        out[i] = static_cast<float>(high.process(noise.white()) * std::exp(-t / 0.025));
    }
    return out;
}

Signal clap(std::uint32_t seed) {
    Signal out = sized(0.2);
    dsp::Noise noise(seed);
    Biquad band;
    band.set(Biquad::Kind::BandPass, 1500, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = at(i);
        // Three quick hands, then the room.
        double envelope = std::exp(-t / 0.04);
        // The larger of burst and tail wins, so the tail is a floor. It has sunk to about 0.78 at
        // 10 ms and 0.61 at 20 ms, and each time a new burst lifts the level back to 1.
        for (double onset : {0.0, 0.01, 0.02}) {
            if (t >= onset && t < onset + 0.01) {
                envelope = std::max(envelope, std::exp(-(t - onset) / 0.003));
            }
        }
        out[i] = static_cast<float>(2 * band.process(noise.white()) * envelope);
    }
    return out;
}

}  // namespace assetgen::instruments
