#pragma once

#include "engine/base/Geometry.h"

namespace engine::sdl {

// Where the view's frame lands in the window's output as it is now: scaled uniformly and
// centred. The backend keeps the frame equal to the output (the view fits the design into a
// resized window itself), so this is the identity but for an output that has not caught up.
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
