/*
 * Builds frames that each pair a texture with a checked rectangle inside it, an original size and
 * an offset. The shorter factories fill in defaults and end in the four-argument create, so every
 * frame made here passes the same bounds test, and a refused one comes back as null.
 */
#include "engine/media/SpriteFrame.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectInPixels) {
    return create(texture, rectInPixels, rectInPixels.size, Point());
}

// The far edges may touch the texture's border: on a 64 pixel wide texture, x 48 with width 16
// ends at 64 and passes, while width 17 is refused.
SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, const Size& originalSize,
                                 const Point& offset) {
    if (texture == nullptr) {
        return nullptr;
    }
    // Written so that NaN fails every test.
    if (!(rect.getMinX() >= 0) || !(rect.getMinY() >= 0) || !(rect.size.width > 0) ||
        !(rect.size.height > 0) ||
        !(rect.getMaxX() <= static_cast<float>(texture->getPixelWidth())) ||
        !(rect.getMaxY() <= static_cast<float>(texture->getPixelHeight())) ||
        !std::isfinite(originalSize.width) || !std::isfinite(originalSize.height) ||
        !std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        logWarning("SpriteFrame: rectangle (%g, %g, %g x %g) is outside the %dx%d texture %s",
                   rect.origin.x, rect.origin.y, rect.size.width, rect.size.height,
                   texture->getPixelWidth(), texture->getPixelHeight(), texture->getPath().c_str());
        return nullptr;
    }
    return createAutoreleased<SpriteFrame>([&](SpriteFrame& frame) {
        frame.texture_ = texture;
        frame.rect_ = rect;
        // Unless both sides are positive, the original size falls back to the rectangle's own,
        // which is how a caller passes none.
        frame.originalSize_ =
            originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
        frame.offset_ = offset;
        return true;
    });
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    return create(texture, Rect(Point(), texture->getPixelSize()));
}

SpriteFrame::~SpriteFrame() = default;

}  // namespace engine
