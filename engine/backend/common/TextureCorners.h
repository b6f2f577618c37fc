#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/scene/Renderer.h"

namespace engine {

// Where a quad's corners lie in its texture, as fractions of the texture's pixel size, in the
// order bottom-left, bottom-right, top-right, top-left of the quad's rectangle (y up). Texture
// rectangles are measured from the texture's top-left; a rotated one is stored turned a quarter
// clockwise, so the picture's top row is the stored area's right column, read downwards.
inline std::array<Point, 4> textureCorners(const Quad& quad, float textureWidth,
                                           float textureHeight) {
    const Rect& t = quad.textureRect;
    const float u0 = t.getMinX() / textureWidth;
    const float v0 = t.getMinY() / textureHeight;
    if (!quad.textureRotated) {
        const float u1 = t.getMaxX() / textureWidth;
        const float v1 = t.getMaxY() / textureHeight;
        return {Point(u0, v1), Point(u1, v1), Point(u1, v0), Point(u0, v0)};
    }
    const float u1 = (t.getMinX() + t.size.height) / textureWidth;
    const float v1 = (t.getMinY() + t.size.width) / textureHeight;
    return {Point(u0, v0), Point(u0, v1), Point(u1, v1), Point(u1, v0)};
}

}  // namespace engine
