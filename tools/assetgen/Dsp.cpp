/*
 * Supplies the sound generator's filters, reverb, peak scaling and loudness measurement. Biquad
 * and Reverb work one sample at a time and remember earlier samples, so each channel needs its own
 * instance, fed in order. normalise and integratedLoudness take whole signals; the latter runs
 * each channel through two Biquads, then averages the power of overlapping blocks. Biquad
 * coefficients come either from set(), which designs them, or from setCoefficients(), which takes
 * them ready made.
 */
#include "Dsp.h"

#include <algorithm>

namespace assetgen::dsp {

void Biquad::set(Kind kind, double frequency, double q) {
    // Keeps w between 0 and 0.9 pi. At pi the sine, and with it alpha, would vanish. q must not be
    // 0, as alpha divides by it.
    frequency = std::clamp(frequency, 10.0, kRate * 0.45);
    const double w = kTwoPi * frequency / kRate;
    const double cosW = std::cos(w);
    const double alpha = std::sin(w) / (2 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
        case Kind::LowPass:
            // These sum to 2 * (1 - cosW), the same as the undivided denominator at frequency 0,
            // so a constant signal passes at its own level.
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
    // Dividing by a0 here lets process() use y without a factor. The stored samples are untouched,
    // so a filter can be retuned in the middle of a sound.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cosW / a0;
    a2_ = (1 - alpha) / a0;
}

// Expects values already divided by a0, with a1 and a2 signed so that process() subtracts them.
void Biquad::setCoefficients(double b0, double b1, double b2, double a1, double a2) {
    b0_ = b0;
    b1_ = b1;
    b2_ = b2;
    a1_ = a1;
    a2_ = a2;
}

double Biquad::process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must be moved before the newer one is overwritten, or both would hold the
    // same sample.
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
        // The offset must leave at least one sample in every line, because process() takes the
        // index modulo the buffer size. Different offsets give different echo patterns.
        line.buffer.assign(static_cast<std::size_t>(length), 0.0);
        // In `seconds` a sound passes seconds * kRate / length times through the line; that many
        // factors multiply to 10^-3, which is -60 dB. Longer lines thus get a smaller factor and
        // all four fade together.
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
        // Reading before writing makes the delay the full buffer length. Only the delayed value
        // joins the sum, so the result holds echoes without the direct sound.
        const double delayed = comb.buffer[comb.index];
        comb.buffer[comb.index] = x + delayed * comb.feedback;
        comb.index = (comb.index + 1) % comb.buffer.size();
        sum += delayed;
    }
    double y = sum * 0.25;
    for (Line& pass : allPasses_) {
        const double delayed = pass.buffer[pass.index];
        // The same factor feeds back with plus and forward with minus. This makes an all-pass: it
        // spreads the echoes in time while leaving the strength of each frequency alone.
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
    // A silent or empty signal stays as it is; the gain would otherwise divide by zero.
    if (peak <= 0) {
        return;
    }
    const auto gain = static_cast<float>(dbToGain(db) / peak);
    for (float& s : signal) {
        s *= gain;
    }
}

namespace {

// The two stages of BS.1770's K-weighting at any sample rate (the design libebur128 uses): a
// +4 dB shelf above 1.7 kHz for the head, a high-pass at 38 Hz.
void kWeighting(Biquad& shelf, Biquad& highPass) {
    // The tangent corrects for the frequency warping of the digital filter, so the corner lands
    // where intended at any rate.
    double k = std::tan(std::numbers::pi * 1681.974450955533 / kRate);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    shelf.setCoefficients((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                          (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0,
                          (1 - k / q + k * k) / a0);
    k = std::tan(std::numbers::pi * 38.13547087602444 / kRate);
    const double qh = 0.5003270373238773;
    a0 = 1 + k / qh + k * k;
    // The numerator stays 1, -2, 1, as in the standard's own table; only the feedback terms are
    // divided by a0.
    highPass.setCoefficients(1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / qh + k * k) / a0);
}

}  // namespace

double integratedLoudness(const Signal& left, const Signal& right) {
    // Mean square of the K-weighted channels, summed, per 100 ms step.
    const std::size_t step = kRate / 10;
    // A remainder shorter than 100 ms is dropped. The length comes from the left channel, so the
    // right one must be at least as long.
    std::vector<double> steps(left.size() / step, 0.0);
    for (const Signal* channel : {&left, &right}) {
        // New filters for each channel, so the end of the left doesn't ring into the start of the
        // right.
        Biquad shelf;
        Biquad highPass;
        kWeighting(shelf, highPass);
        for (std::size_t i = 0; i < steps.size() * step; ++i) {
            const double weighted = highPass.process(shelf.process((*channel)[i]));
            steps[i / step] += weighted * weighted / static_cast<double>(step);
        }
    }
    // Blocks of four steps (400 ms), one step apart.
    std::vector<double> blocks;
    // Adding 4 to i avoids subtracting from an unsigned size, which would wrap for signals under
    // 400 ms. Those give no blocks and end as -70; five steps give two blocks.
    for (std::size_t i = 0; i + 4 <= steps.size(); ++i) {
        blocks.push_back((steps[i] + steps[i + 1] + steps[i + 2] + steps[i + 3]) / 4);
    }
    auto lufs = [](double power) { return -0.691 + 10 * std::log10(power); };
    auto gatedMean = [&](double threshold) {
        double sum = 0;
        int count = 0;
        for (double block : blocks) {
            // The test for zero comes first because the logarithm of silence is minus infinity.
            // The mean is taken over power, not decibels, and is 0 if no block passes.
            if (block > 0 && lufs(block) > threshold) {
                sum += block;
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    const double absolute = gatedMean(-70);
    if (absolute <= 0) {
        return -70;
    }
    // The second gate lies 10 dB below the mean of the blocks that passed the first. If those
    // average -20, blocks at -30 or below are left out, so pauses don't pull the result down.
    const double relative = gatedMean(lufs(absolute) - 10);
    return relative > 0 ? lufs(relative) : -70;
}

}  // namespace assetgen::dsp
