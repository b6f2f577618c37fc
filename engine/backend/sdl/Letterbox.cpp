/*
 * Fits a frame into an output of another shape and maps points between the two.
 */
#include "sdl/Letterbox.h"

#include <algorithm>

namespace engine::sdl {

Letterbox Letterbox::fit(const Size& frameSize, const Size& outputSize) {
    Letterbox box;
    box.frameSize = frameSize;
    if (frameSize.width <= 0.0f || frameSize.height <= 0.0f) {
        return box;
    }
    // The smaller ratio keeps the whole frame visible. A 1000x500 frame in 1200x1000 gets min(1.2,
    // 2) = 1.2 and offset (0, 200).
    box.scale = std::min(outputSize.width / frameSize.width, outputSize.height / frameSize.height);
    box.offset = Point((outputSize.width - frameSize.width * box.scale) * 0.5f,
                       (outputSize.height - frameSize.height * box.scale) * 0.5f);
    return box;
}

Rect Letterbox::area() const {
    return Rect(offset, frameSize * scale);
}

Point Letterbox::toFrame(const Point& outputPixel) const {
    return Point((outputPixel.x - offset.x) / scale, (outputPixel.y - offset.y) / scale);
}

Point Letterbox::fromFrameBottomLeft(const Point& framePixel) const {
    // Flips y: in that example, frame point (0, 0) lands at y = 200 + 500 * 1.2 = 800.
    return Point(offset.x + framePixel.x * scale,
                 offset.y + (frameSize.height - framePixel.y) * scale);
}

}  // namespace engine::sdl
