#pragma once

#include "engine/Geometry.h"

namespace engine::sdl {

// Where the window's first frame lands in the window as it is now. The layout was made for the
// frame size at start (the design height follows it), so a resized window shows that frame
// scaled uniformly and centred, with bars on the two sides that are too long.
struct Letterbox {
    // Output pixels per frame pixel.
    float scale = 1.0f;
    // Top-left corner of the frame in the output, pixels, y down.
    Point offset;
    Size frameSize;

    static Letterbox fit(const Size& frameSize, const Size& outputSize);

    // The frame's area in the output (pixels, y down).
    Rect area() const;
    // An output pixel (y down) as a frame pixel (y down).
    Point toFrame(const Point& outputPixel) const;
    // A frame pixel measured from the bottom left (as the view gives them) as an output pixel
    // (y down).
    Point fromFrameBottomLeft(const Point& framePixel) const;
};

}  // namespace engine::sdl
