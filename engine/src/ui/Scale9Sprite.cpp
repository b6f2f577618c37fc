#include "engine/ui/Scale9Sprite.h"

#include <algorithm>
#include <array>

#include "WidgetSupport.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

namespace engine {
namespace {

// Three spans along one axis: the caps and the middle, for the source (pixels) and the
// destination (points). `before`/`after` are the cap sizes in points.
struct Spans {
    std::array<float, 4> source;
    std::array<float, 4> destination;
};

// Cuts one axis. A picture of 30 points with caps of 10 and 10, scale 2 and target 100 gives
// source cuts 0, 20, 40, 60 and destination cuts 0, 10, 90, 100.
Spans spansFor(float pictureSize, float before, float after, float targetSize, float scale) {
    before = std::clamp(before, 0.0f, pictureSize);
    // The second cap gets at most what the first leaves, so the source cuts cannot cross: with a
    // picture of 30, caps of 25 and 10 become 25 and 5. The lower bound turns a negative cap, from
    // insets reaching past the picture, into 0.
    after = std::clamp(after, 0.0f, pictureSize - before);
    float squeeze = 1.0f;
    // When the caps alone are longer than the target, both shrink by the same factor and the
    // middle vanishes: caps of 10 and 10 in a target of 10 give 0.5 and cuts 0, 5, 5, 10. The
    // inner test avoids dividing by zero when both caps are 0 and the target is negative.
    if (before + after > targetSize) {
        squeeze = before + after > 0.0f ? targetSize / (before + after) : 0.0f;
    }
    Spans spans;
    spans.source = {0.0f, before * scale, (pictureSize - after) * scale, pictureSize * scale};
    spans.destination = {0.0f, before * squeeze, targetSize - after * squeeze, targetSize};
    return spans;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return createAutoreleased<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& capInsets) {
    return createWithSpriteFrame(
        SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage(filename)), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createAutoreleased<Scale9Sprite>(
        [&](Scale9Sprite& sprite) { return sprite.initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                      const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName),
                                 capInsets);
}

Scale9Sprite::~Scale9Sprite() = default;

bool Scale9Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!init() || !setSpriteFrame(frame)) {
        return false;
    }
    capInsets_ = capInsets;
    return true;
}

bool Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return false;
    }
    frame_ = frame;
    const Size& size = getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) {
        setContentSize(getOriginalSize());
    }
    return true;
}

bool Scale9Sprite::setTexture(const std::string& filename) {
    return setSpriteFrame(
        SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage(filename)));
}

Texture* Scale9Sprite::getTexture() const {
    return frame_ != nullptr ? frame_->getTexture() : nullptr;
}

Size Scale9Sprite::getOriginalSize() const {
    // Trimming is not undone here: the frame's rectangle is the picture that is cut.
    return frame_ != nullptr ? frame_->getRectInPixels().size / widgets::contentScale() : Size();
}

// Returns up to nine slices, or none without a frame. Nothing is cached, so a new size, frame or
// inset needs no invalidation.
std::vector<Scale9Sprite::Slice> Scale9Sprite::getSlices() const {
    std::vector<Slice> slices;
    if (frame_ == nullptr) {
        return slices;
    }
    const float scale = widgets::contentScale();
    const Size picture = getOriginalSize();
    Rect centre = capInsets_;
    // Insets without a positive width and height stand for the middle third of both axes: a 30 by
    // 60 picture gets a centre at (10, 20) of size 10 by 20.
    if (centre.size.width <= 0.0f || centre.size.height <= 0.0f) {
        centre = Rect(picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3);
    }
    const Size& size = getContentSize();
    const Spans columns = spansFor(picture.width, centre.getMinX(),
                                   picture.width - centre.getMaxX(), size.width, scale);
    // Rows run down the picture (source) and up the node (destination).
    const Spans rows = spansFor(picture.height, centre.getMinY(), picture.height - centre.getMaxY(),
                                size.height, scale);
    // The cuts count from the picture's corner, while the frame may lie anywhere in its texture,
    // so its origin is added to each source rectangle.
    const Point origin = frame_->getRectInPixels().origin;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float sourceWidth = columns.source[column + 1] - columns.source[column];
            const float sourceHeight = rows.source[row + 1] - rows.source[row];
            const float width = columns.destination[column + 1] - columns.destination[column];
            // Flips the row: in a node 100 high, a first row covering 0 to 10 has its top at 100
            // and its rectangle starts at y = 90, so the picture's top edge lands at the node's
            // top.
            const float top = size.height - rows.destination[row];
            const float height = rows.destination[row + 1] - rows.destination[row];
            // Zero caps or squeezed middles leave spans of no size, which would be empty quads.
            if (sourceWidth <= 0.0f || sourceHeight <= 0.0f || width <= 0.0f || height <= 0.0f) {
                continue;
            }
            slices.push_back({Rect(origin.x + columns.source[column], origin.y + rows.source[row],
                                   sourceWidth, sourceHeight),
                              Rect(columns.destination[column], top - height, width, height)});
        }
    }
    return slices;
}

void Scale9Sprite::draw(std::vector<Quad>& quads, const AffineTransform& nodeToWorld) {
    for (const Slice& slice : getSlices()) {
        quads.push_back(
            widgets::makeQuad(*this, getTexture(), slice.source, slice.destination, nodeToWorld));
    }
}

}  // namespace engine
