#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Renderer.h"

namespace engine {

// Repeats every backdrop quad of a frame so that it covers `visible` (design points): copies
// side by side and above and below, every other one mirrored, so the picture's edges meet
// their own mirror image and the art runs on without a seam. The copies follow their quad at
// once, so they stay behind everything drawn after it.
void extendBackdrops(std::vector<Quad>& quads, const Rect& visible);

}  // namespace engine
