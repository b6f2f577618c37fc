#include "engine/ui/Sprite.h"

#include <cmath>

#include "WidgetSupport.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    return createAutoreleased<Sprite>(
        [&](Sprite& sprite) { return sprite.initWithFile(filename); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createAutoreleased<Sprite>(
        [&](Sprite& sprite) { return sprite.initWithTexture(texture); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleased<Sprite>(
        [&](Sprite& sprite) { return sprite.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createAutoreleased<Sprite>(
        [&](Sprite& sprite) { return sprite.initWithSpriteFrameName(frameName); });
}

// Makes a one-colour sprite by tinting a white picture. Returns null if a side comes out as zero,
// negative or above the image limit.
Sprite* Sprite::createSolid(const Size& size, const Color3B& color) {
    const float scale = widgets::contentScale();
    // Rounding up keeps the picture from being smaller than asked: 10.2 points at scale 2 are 20.4
    // pixels, so 21 are made.
    const int width = static_cast<int>(std::ceil(size.width * scale));
    const int height = static_cast<int>(std::ceil(size.height * scale));
    if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) {
        return nullptr;
    }
    Image white;
    // Four bytes per pixel, all 255, make opaque white, which takes on the tint unchanged. The
    // cast comes first so that the product is computed as std::size_t and not as int.
    white.initWithRawData(
        width, height,
        std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 4, 255));
    Sprite* sprite = createWithTexture(Texture::createWithImage(std::move(white)));
    if (sprite != nullptr) {
        sprite->setColor(color);
    }
    return sprite;
}

Sprite::~Sprite() = default;

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    // The frame is set only once the base node is initialised, since setting it also changes the
    // node's content size.
    return init() && setTexture(filename);
}

bool Sprite::initWithTexture(Texture* texture) {
    return init() && setTexture(texture);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    return init() && setSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    return init() && setSpriteFrame(frameName);
}

bool Sprite::setTexture(const std::string& filename) {
    return setTexture(TextureCache::getInstance()->addImage(filename));
}

bool Sprite::setTexture(Texture* texture) {
    return setSpriteFrame(SpriteFrame::createWithTexture(texture));
}

Texture* Sprite::getTexture() const {
    return frame_ != nullptr ? frame_->getTexture() : nullptr;
}

bool Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return false;
    }
    frame_ = frame;
    setContentSize(frame->getOriginalSizeInPixels() / widgets::contentScale());
    return true;
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    return setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

// Drops the result: a null frame leaves the present one on show and the caller is not told.
void Sprite::setDisplayFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
}

void Sprite::draw(std::vector<Quad>& quads, const AffineTransform& nodeToWorld) {
    if (frame_ == nullptr) {
        return;
    }
    // The frame's offset is measured from the picture's top-left; node space has y up.
    const float scale = widgets::contentScale();
    const Rect& source = frame_->getRectInPixels();
    const Size& original = frame_->getOriginalSizeInPixels();
    const Point& offset = frame_->getOffsetInPixels();
    // With an original of 100 by 80 pixels, offset (10, 20), a source of 50 by 30 and scale 2, x
    // is 5, y is (80 - 20 - 30) / 2 = 15 and the size is 25 by 15. Its top is at 30 in a node 40
    // high, which is the 20 pixel offset from above.
    const Rect rect(offset.x / scale, (original.height - offset.y - source.size.height) / scale,
                    source.size.width / scale, source.size.height / scale);
    quads.push_back(widgets::makeQuad(*this, frame_->getTexture(), source, rect, nodeToWorld));
}

}  // namespace engine
