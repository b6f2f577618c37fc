#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture;

// One textured rectangle of a frame. `rect` is the area it covers in its node's own space (points)
// and `transform` takes that space to the design space of the window; `textureRect` is the part
// of the texture shown, in texture pixels, stored turned by 90 degrees when `textureRotated`.
struct Quad {
    const Texture* texture = nullptr;
    Rect textureRect;
    bool textureRotated = false;
    Rect rect;
    AffineTransform transform;
    Color3B color;
    std::uint8_t opacity = 255;
    // The node's local z order; the list itself is already in drawing order.
    int zOrder = 0;
    // Drawn beyond the design area too (see Node::setBackdrop); every other quad is clipped to
    // the view's viewport.
    bool backdrop = false;
};

// What a backend draws with. The director hands it the quads of each frame, back to front.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void drawFrame(const std::vector<Quad>& quads) = 0;
};

}  // namespace engine
