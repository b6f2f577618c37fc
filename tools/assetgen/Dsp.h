#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

// The few building blocks the sounds and the music are made of: oscillators, noise, filters,
// envelopes and a small reverb. Everything is plain floating point at 44.1 kHz and seeded, so
// every run gives the same samples.
namespace assetgen::dsp {

inline constexpr int kRate = 44100;
inline constexpr double kTwoPi = 2 * std::numbers::pi;

using Signal = std::vector<float>;

inline int samples(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

inline double dbToGain(double db) {
    return std::pow(10.0, db / 20);
}

inline double noteFrequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// White noise from a fixed xorshift generator.
class Noise {
  public:
    explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed | 1u) {}
    double white() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483648.0 - 1.0;
    }
    double uniform() { return 0.5 * (white() + 1); }
    // Paul Kellet's economy filter: -3 dB an octave.
    double pink() {
        const double w = white();
        b0_ = 0.99765 * b0_ + w * 0.0990460;
        b1_ = 0.96300 * b1_ + w * 0.2965164;
        b2_ = 0.57000 * b2_ + w * 1.0526913;
        return (b0_ + b1_ + b2_ + w * 0.1848) * 0.2;
    }

  private:
    std::uint32_t state_;
    double b0_ = 0, b1_ = 0, b2_ = 0;
};

// A phase accumulator; frequency may change every sample (glides, vibrato, FM).
class Phase {
  public:
    double advance(double frequency) {
        const double now = phase_;
        phase_ += frequency / kRate;
        phase_ -= std::floor(phase_);
        return now;
    }

  private:
    double phase_ = 0;
};

inline double sine(double phase) {
    return std::sin(kTwoPi * phase);
}
inline double triangle(double phase) {
    return 4 * std::abs(phase - 0.5) - 1;
}
inline double saw(double phase) {
    return 2 * phase - 1;
}

// Frequency gliding exponentially from `from` to `to` over `seconds`, then holding.
inline double glide(double from, double to, double seconds, double t) {
    if (t >= seconds) {
        return to;
    }
    return from * std::pow(to / from, t / seconds);
}

// Linear attack, then exponential decay with time constant tau.
inline double pluck(double t, double attack, double tau) {
    if (t < 0) {
        return 0;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / tau);
}

// RBJ biquad; coefficients may be set again between samples for sweeps.
class Biquad {
  public:
    enum class Kind { LowPass, HighPass, BandPass };

    void set(Kind kind, double frequency, double q);
    // Normalised coefficients, a0 = 1.
    void setCoefficients(double b0, double b1, double b2, double a1, double a2);
    double process(double x);

  private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A one-pole low-pass, cheap enough for every voice.
class OnePole {
  public:
    void set(double frequency) { a_ = 1 - std::exp(-kTwoPi * frequency / kRate); }
    double process(double x) { return y_ += a_ * (x - y_); }

  private:
    double a_ = 1;
    double y_ = 0;
};

// Schroeder's reverb: four combs in parallel, two all-passes after them.
class Reverb {
  public:
    explicit Reverb(double seconds, double offsetSamples = 0);
    double process(double x);

  private:
    struct Line {
        std::vector<double> buffer;
        std::size_t index = 0;
        double feedback = 0;
    };
    std::vector<Line> combs_;
    std::vector<Line> allPasses_;
};

// Scales the signal so its largest sample is `db` dBFS.
void normalise(Signal& signal, double db);

// Integrated loudness in LUFS of a stereo signal, as ITU-R BS.1770 measures it: K-weighted,
// 400 ms blocks overlapping by three quarters, absolute and relative gates.
double integratedLoudness(const Signal& left, const Signal& right);

}  // namespace assetgen::dsp
