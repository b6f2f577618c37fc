#pragma once

#include <cstdint>

// Colour arithmetic for the art: sRGB, CIELAB (D65) and what a dichromat sees. The drawings
// shade in L*/C* so a "lighter" or "darker" tone keeps its hue, and the ball palette is checked
// in the same space the players' eyes are modelled in.
namespace assetgen {

struct Rgb {  // sRGB, each channel 0..1
    double r = 0;
    double g = 0;
    double b = 0;

    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

struct Lab {
    double L = 0;
    double a = 0;
    double b = 0;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

constexpr Rgb hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

Lab toLab(const Rgb& colour);
// Clamped into the sRGB cube.
Rgb fromLab(const Lab& lab);
// Moves L* by lightness and multiplies the chroma, keeping the hue.
Rgb shade(const Rgb& colour, double lightness, double chroma = 1.0);
Rgb mix(const Rgb& from, const Rgb& to, double t);
// Machado, Oliveira and Fernandes (2009) at severity 1, applied in linear RGB.
Rgb simulate(const Rgb& colour, Vision vision);
double deltaE2000(const Lab& first, const Lab& second);

}  // namespace assetgen
