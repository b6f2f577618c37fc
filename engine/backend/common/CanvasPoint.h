#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// A pointer's place on the page (CSS pixels from the top-left of the browser's viewport, as an
// event's clientX and clientY give it) as a pixel of the canvas's backing store, y down. `box`
// is the canvas's box on the page in the same CSS pixels and `backing` its size in pixels. The
// box already holds the page's scroll and zoom and the canvas's CSS size, and the backing size
// the pixel ratio, so a press and its release map alike whatever they are.
inline Point canvasPixelOf(const Point& client, const Rect& box, const Size& backing) {
    const float across = box.size.width > 0.0f ? backing.width / box.size.width : 1.0f;
    const float down = box.size.height > 0.0f ? backing.height / box.size.height : 1.0f;
    return Point((client.x - box.origin.x) * across, (client.y - box.origin.y) * down);
}

}  // namespace engine
