#pragma once

#include "engine/Geometry.h"
#include "engine/Renderer.h"

namespace engine {
class Node;
class Texture;
class Touch;
}  // namespace engine

// Small pieces the widgets share; not part of the public engine headers.
namespace engine::widgets {

// Pixels of art per point; art is measured in pixels and placed in points.
float contentScale();

// A quad of `node` showing `textureRect` (texture pixels, top-left origin) over `rect` (the
// node's own space, points, y up), tinted and faded like the node.
Quad makeQuad(const Node& node, const Texture* texture, const Rect& textureRect, const Rect& rect,
              const AffineTransform& nodeToWorld);

// Whether the node could be seen and touched now: running, and it and every ancestor visible.
bool isShownOnStage(const Node& node);

// Whether the touch lies on the node's content rectangle (edges included).
bool containsTouch(const Node& node, const Touch* touch);

}  // namespace engine::widgets
