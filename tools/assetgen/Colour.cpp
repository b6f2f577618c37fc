/*
 * Converts colours between sRGB, linear light, XYZ and CIELAB, and builds the art's colour
 * operations on those steps. toLab and fromLab are inverses for colours inside sRGB; shade goes
 * through both, while simulate needs only linear light. mix works directly on the encoded
 * channels, and deltaE2000 takes two Lab values and returns their perceived distance. The
 * functions share constants but no changing state, so they can be called in any order.
 */
#include "Colour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

// The D65 white point with Y scaled to 1. toLab divides by it and fromLab multiplies by it, so
// both must use the same values for white to land on L* 100 with a and b near 0.
constexpr double kWhiteX = 0.95047;
constexpr double kWhiteY = 1.0;
constexpr double kWhiteZ = 1.08883;

double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double fromLinear(double c) {
    // Lab edits and the vision matrices can leave the 0..1 range; each channel is cut separately,
    // so the hue of such a colour may shift.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

double labF(double t) {
    constexpr double delta = 6.0 / 29.0;
    // Below delta cubed (about 0.0089) a line replaces the cube root, which is infinitely steep at
    // 0. Black gives 4/29, and 116 * 4/29 - 16 is exactly L* 0.
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
}

double labFInverse(double t) {
    constexpr double delta = 6.0 / 29.0;
    // The switch is at delta here because labF maps delta cubed to delta, so both directions
    // change branch at the same colour.
    return t > delta ? t * t * t : 3 * delta * delta * (t - 4.0 / 29.0);
}

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

double radians(double deg) {
    return deg * std::numbers::pi / 180.0;
}

using Matrix = std::array<std::array<double, 3>, 3>;

// Severity 1.0 rows of the published tables.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};

}  // namespace

Lab toLab(const Rgb& colour) {
    const double r = toLinear(colour.r);
    const double g = toLinear(colour.g);
    const double b = toLinear(colour.b);
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    const double fx = labF(x / kWhiteX);
    const double fy = labF(y / kWhiteY);
    const double fz = labF(z / kWhiteZ);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Rgb fromLab(const Lab& lab) {
    // Solves toLab's three result formulas backwards: fy from L*, then fx and fz from their
    // distances to it.
    const double fy = (lab.L + 16) / 116;
    const double x = kWhiteX * labFInverse(fy + lab.a / 500);
    const double y = kWhiteY * labFInverse(fy);
    const double z = kWhiteZ * labFInverse(fy - lab.b / 200);
    const double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    const double g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    const double b = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    return {fromLinear(r), fromLinear(g), fromLinear(b)};
}

Rgb shade(const Rgb& colour, double lightness, double chroma) {
    Lab lab = toLab(colour);
    // L* stops at 0 and 100, so 95 raised by 10 gives 100. Scaling a and b by one factor keeps
    // their angle, the hue; a chroma of 0 gives a grey.
    lab.L = std::clamp(lab.L + lightness, 0.0, 100.0);
    lab.a *= chroma;
    lab.b *= chroma;
    return fromLab(lab);
}

Rgb mix(const Rgb& from, const Rgb& to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t};
}

Rgb simulate(const Rgb& colour, Vision vision) {
    if (vision == Vision::Normal) {
        return colour;
    }
    const Matrix& m = vision == Vision::Protanopia     ? kProtanopia
                      : vision == Vision::Deuteranopia ? kDeuteranopia
                                                       : kTritanopia;
    const std::array<double, 3> in = {toLinear(colour.r), toLinear(colour.g), toLinear(colour.b)};
    std::array<double, 3> out{};
    for (int row = 0; row < 3; ++row) {
        // Each matrix row sums to 1 within rounding, so greys and white come out unchanged.
        out[row] = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
    }
    return {fromLinear(out[0]), fromLinear(out[1]), fromLinear(out[2])};
}

// Sharma, Wu and Dalal's formulation.
double deltaE2000(const Lab& first, const Lab& second) {
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // g runs from 0.5 for near-greys down towards 0 for vivid colours, stretching a by up to 1.5
    // where the chroma is small. Two pure greys give 0 / 25^7, so nothing divides by zero.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * first.a;
    const double a2 = (1 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b);
    const double cp2 = std::hypot(a2, second.b);
    // Hue angle in 0..360 degrees; a grey has none and gets 0.
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) {
            return 0.0;
        }
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double hp1 = hue(first.b, a1);
    const double hp2 = hue(second.b, a2);
    const double dL = second.L - first.L;
    const double dC = cp2 - cp1;
    double dh = 0;
    // With a grey on either side the hue difference stays 0. Otherwise it takes the short way
    // round: from 350 to 10 is -340, which becomes 20.
    if (cp1 * cp2 != 0) {
        dh = hp2 - hp1;
        if (dh > 180) {
            dh -= 360;
        } else if (dh < -180) {
            dh += 360;
        }
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));
    const double lMean = (first.L + second.L) / 2;
    const double cMean = (cp1 + cp2) / 2;
    double hMean = hp1 + hp2;
    // The mean must lie on the shorter arc: 300 and 20 sum to 320, gain 360 and give 340, not 160.
    // If one colour is grey its hue is 0, so the undivided sum is the other's hue.
    if (cp1 * cp2 != 0) {
        if (std::abs(hp1 - hp2) > 180) {
            hMean += hp1 + hp2 < 360 ? 360 : -360;
        }
        hMean /= 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) +
                     0.24 * std::cos(radians(2 * hMean)) + 0.32 * std::cos(radians(3 * hMean + 6)) -
                     0.20 * std::cos(radians(4 * hMean - 63));
    // A bell around hue 275, in the blues, where it reaches 30 degrees. It feeds rt, the term that
    // couples the chroma and hue differences there.
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMeanP7 = std::pow(cMean, 7);
    const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
    // The lightness weight is 1 at L* 50 and grows towards black and white, so equal L* steps
    // count for less at the ends.
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cMean;
    const double sh = 1 + 0.015 * cMean * t;
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    const double l = dL / sl;
    const double c = dC / sc;
    const double h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

}  // namespace assetgen
