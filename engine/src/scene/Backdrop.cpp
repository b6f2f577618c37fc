#include "engine/scene/Backdrop.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A picture shrunk to a sliver would need thousands of copies; a few per side reach any window
// the game allows.
constexpr int kMostCopiesPerSide = 8;

// How many copies of a span [low, high] of length `step` reach out to [from, to] on each side.
void copiesNeeded(float low, float high, float from, float to, float step, int& before,
                  int& after) {
    before = after = 0;
    if (!(step > 0.0f)) {
        return;
    }
    before = std::clamp(static_cast<int>(std::ceil((low - from) / step)), 0, kMostCopiesPerSide);
    after = std::clamp(static_cast<int>(std::ceil((to - high) / step)), 0, kMostCopiesPerSide);
}

// The quad's own space moved `index` widths along one axis, mirrored on odd steps: copy 1
// starts at the far edge and runs back, copy -1 the same at the near edge.
void stepAlong(float low, float length, int index, float& scale, float& offset) {
    if (index % 2 == 0) {
        scale = 1.0f;
        offset = static_cast<float>(index) * length;
    } else {
        scale = -1.0f;
        offset = 2.0f * low + length + static_cast<float>(index) * length;
    }
}

// Not a backdrop, or one that already covers the visible area by itself.
bool needsNoCopy(const Quad& quad, const Rect& visible) {
    if (!quad.backdrop || quad.rect.size.width <= 0.0f || quad.rect.size.height <= 0.0f) {
        return true;
    }
    const Rect world = quad.transform.apply(quad.rect);
    return world.getMinX() <= visible.getMinX() && world.getMaxX() >= visible.getMaxX() &&
           world.getMinY() <= visible.getMinY() && world.getMaxY() >= visible.getMaxY();
}

}  // namespace

void extendBackdrops(std::vector<Quad>& quads, const Rect& visible) {
    // Most frames (a window of the design's own shape) need no copy: nothing is built then.
    auto first = std::find_if(quads.begin(), quads.end(),
                              [&](const Quad& quad) { return !needsNoCopy(quad, visible); });
    if (first == quads.end()) {
        return;
    }
    std::vector<Quad> extended(quads.begin(), first);
    for (auto it = first; it != quads.end(); ++it) {
        const Quad& quad = *it;
        extended.push_back(quad);
        if (needsNoCopy(quad, visible)) {
            continue;
        }
        const Rect world = quad.transform.apply(quad.rect);
        // Copies in the quad's own axes; a picture drawn flipped counts its copies the other way.
        int left = 0, right = 0, down = 0, up = 0;
        copiesNeeded(world.getMinX(), world.getMaxX(), visible.getMinX(), visible.getMaxX(),
                     world.size.width, left, right);
        copiesNeeded(world.getMinY(), world.getMaxY(), visible.getMinY(), visible.getMaxY(),
                     world.size.height, down, up);
        if (quad.transform.a < 0.0f) {
            std::swap(left, right);
        }
        if (quad.transform.d < 0.0f) {
            std::swap(down, up);
        }
        for (int row = -down; row <= up; ++row) {
            for (int column = -left; column <= right; ++column) {
                if (row == 0 && column == 0) {
                    continue;
                }
                AffineTransform step;
                stepAlong(quad.rect.getMinX(), quad.rect.size.width, column, step.a, step.tx);
                stepAlong(quad.rect.getMinY(), quad.rect.size.height, row, step.d, step.ty);
                Quad copy = quad;
                copy.transform = step.then(quad.transform);
                extended.push_back(copy);
            }
        }
    }
    quads.swap(extended);
}

}  // namespace engine
