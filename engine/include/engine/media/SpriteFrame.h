#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/media/Texture.h"

namespace engine {

// A rectangle of a texture that a sprite draws. All values are pixels; the rectangle's origin is
// its top-left corner, measured from the texture's top-left corner (image rows, y downwards).
//
// A trimmed frame is smaller than the picture it stands for: originalSize is the whole picture
// and offset is where the rectangle's top-left sits within it. Untrimmed frames have
// originalSize == rect.size and a zero offset.
class SpriteFrame : public Ref {
  public:
    // Null when texture is null or the rectangle leaves the texture.
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels);
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels,
                               const Size& originalSizeInPixels, const Point& offsetInPixels);
    // The whole texture.
    static SpriteFrame* createWithTexture(Texture* texture);

    Texture* getTexture() const { return texture_; }
    const Rect& getRectInPixels() const { return rect_; }
    const Size& getOriginalSizeInPixels() const { return originalSize_; }
    const Point& getOffsetInPixels() const { return offset_; }

    ~SpriteFrame() override;

  private:
    SpriteFrame() = default;
    template <class T, class Init>
    friend T* createAutoreleased(Init&& init);

    RefPtr<Texture> texture_;
    Rect rect_;
    Size originalSize_;
    Point offset_;
};

}  // namespace engine
