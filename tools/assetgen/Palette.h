#pragma once

#include <array>

#include "Colour.h"

// The dusk palette every family draws from, and the seven ball colours with their symbols.
namespace assetgen::palette {

// One design point is two pixels of the art.
inline constexpr double kPt = 2.0;

inline constexpr Rgb kSkyTop = hex(0x2C3170);
inline constexpr Rgb kSkyBottom = hex(0x1A1C40);
inline constexpr Rgb kBarTop = hex(0x3A3F8F);
inline constexpr Rgb kBarBottom = hex(0x2F3477);
inline constexpr Rgb kBarEdge = hex(0x5A60B8);
inline constexpr Rgb kTray = hex(0x141733);
inline constexpr Rgb kBevelTop = hex(0x4B519E);
inline constexpr Rgb kBevelBottom = hex(0x2B2F6A);
inline constexpr Rgb kCellEven = hex(0x1D2142);
inline constexpr Rgb kCellOdd = hex(0x1A1E3D);
inline constexpr Rgb kCellLine = hex(0x2A2E62);
inline constexpr Rgb kWell = kCellEven;

inline constexpr Rgb kText = hex(0xFFF7EA);
inline constexpr Rgb kTextSecondary = hex(0xB9BDF0);
inline constexpr Rgb kTextOnAmber = hex(0x2B2150);
inline constexpr Rgb kOutline = hex(0x262A5E);
inline constexpr Rgb kSwitchOn = hex(0x3FC58A);
inline constexpr Rgb kEmptySlot = hex(0x262A5C);
inline constexpr Rgb kEmptySlotLine = hex(0x4A4F8F);

// A button tone: face gradient from top to bottom and the lip under it.
struct Tone {
    Rgb top;
    Rgb bottom;
    Rgb lip;
};

inline constexpr Tone kAmber = {hex(0xFFC865), hex(0xF5A431), hex(0xC2741B)};
inline constexpr Tone kPeriwinkle = {hex(0x7C82E8), hex(0x5F65CF), hex(0x3E4299)};
inline constexpr Tone kCoral = {hex(0xFF8A74), hex(0xEC5F50), hex(0xB23A33)};
inline constexpr Tone kDisabled = {hex(0x4A4E7E), hex(0x4A4E7E), hex(0x393C66)};
inline constexpr Tone kGreen = {hex(0x5AD69E), hex(0x3FC58A), hex(0x278A5E)};

enum class Symbol { Triangle, Ring, Star, Square, Cross, Dot, Diamond };

struct Ball {
    const char* name;
    Rgb body;
    Symbol symbol;
    Rgb symbolTone;
};

// Chosen so the worst pair stays apart for protanopes, deuteranopes and tritanopes too; the
// closest pairs carry the most different symbols. Index 0 is colour 1 of the game.
inline constexpr std::array<Ball, 7> kBalls = {{
    {"rose", hex(0xEB477C), Symbol::Triangle, hex(0xFFC8D3)},
    {"apricot", hex(0xE69F77), Symbol::Ring, hex(0x8C5434)},
    {"sun", hex(0xE9DA41), Symbol::Star, hex(0x928904)},
    {"leaf", hex(0x2E8833), Symbol::Square, hex(0xA2D39C)},
    {"mint", hex(0x54F0BF), Symbol::Cross, hex(0x079874)},
    {"sky", hex(0x48ADE4), Symbol::Dot, hex(0x035E83)},
    {"violet", hex(0x815EE7), Symbol::Diamond, hex(0xD3BCFE)},
}};

inline const Ball& ball(int colour) {
    return kBalls[static_cast<std::size_t>(colour - 1)];
}

}  // namespace assetgen::palette
