#include "Dsp.h"

#include <algorithm>

namespace assetgen::dsp {

void Biquad::set(Kind kind, double frequency, double q) {
    frequency = std::clamp(frequency, 10.0, kRate * 0.45);
    const double w = kTwoPi * frequency / kRate;
    const double cosW = std::cos(w);
    const double alpha = std::sin(w) / (2 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
        case Kind::LowPass:
            b0 = (1 - cosW) / 2;
            b1 = 1 - cosW;
            b2 = (1 - cosW) / 2;
            break;
        case Kind::HighPass:
            b0 = (1 + cosW) / 2;
            b1 = -(1 + cosW);
            b2 = (1 + cosW) / 2;
            break;
        case Kind::BandPass:
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cosW / a0;
    a2_ = (1 - alpha) / a0;
}

double Biquad::process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

Reverb::Reverb(double seconds, double offsetSamples) {
    // Mutually prime delays around 30-40 ms; the feedback gives a 60 dB decay in `seconds`.
    for (double delay : {1557.0, 1617.0, 1491.0, 1422.0}) {
        Line line;
        const double length = delay + offsetSamples;
        line.buffer.assign(static_cast<std::size_t>(length), 0.0);
        line.feedback = std::pow(10.0, -3 * length / (seconds * kRate));
        combs_.push_back(std::move(line));
    }
    for (double delay : {225.0, 556.0}) {
        Line line;
        line.buffer.assign(static_cast<std::size_t>(delay + offsetSamples / 4), 0.0);
        line.feedback = 0.5;
        allPasses_.push_back(std::move(line));
    }
}

double Reverb::process(double x) {
    double sum = 0;
    for (Line& comb : combs_) {
        const double delayed = comb.buffer[comb.index];
        comb.buffer[comb.index] = x + delayed * comb.feedback;
        comb.index = (comb.index + 1) % comb.buffer.size();
        sum += delayed;
    }
    double y = sum * 0.25;
    for (Line& pass : allPasses_) {
        const double delayed = pass.buffer[pass.index];
        const double input = y + delayed * pass.feedback;
        pass.buffer[pass.index] = input;
        pass.index = (pass.index + 1) % pass.buffer.size();
        y = delayed - input * pass.feedback;
    }
    return y;
}

void normalise(Signal& signal, double db) {
    float peak = 0;
    for (float s : signal) {
        peak = std::max(peak, std::abs(s));
    }
    if (peak <= 0) {
        return;
    }
    const auto gain = static_cast<float>(dbToGain(db) / peak);
    for (float& s : signal) {
        s *= gain;
    }
}

}  // namespace assetgen::dsp
