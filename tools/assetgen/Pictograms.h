#pragma once

#include "Canvas.h"

// The little drawings on buttons, badges and items, each in one colour, drawn into a square box.
namespace assetgen {

enum class Icon {
    Play,
    Load,
    Undo,
    Pause,
    Flag,
    Back,
    Bin,
    Dots,
    Cog,
    Podium,
    Cup,
    Star,
    Heads,
    Moves,
    Stopwatch,
    Lightning,
    Infinity,
    Link,
    BrokenLink,
    Gamepad,
    Share,
    Reset,
    Check,
    Replay,
    Save,
    Home,
    Bag,
    Bubble,
    Bulb,
    Calendar,
};

// Draws the icon in a box of side size centred on (cx, cy).
void pictogram(cairo_t* cr, Icon icon, double cx, double cy, double size, const Rgb& colour,
               double alpha = 1.0);

}  // namespace assetgen
