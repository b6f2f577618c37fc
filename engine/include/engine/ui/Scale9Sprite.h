#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/media/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

// A picture cut into nine pieces so it can stretch to any size: the corners keep their size,
// the edges stretch along their length and the centre both ways. The cap insets name the centre
// piece in points, measured from the picture's top-left corner as in the image file; an empty
// rectangle means the middle third each way. When the size is smaller than the two caps
// together the caps shrink to fit and the centre vanishes. Anchor at the centre; the preferred
// size is the content size, which starts as the picture's.
class Scale9Sprite : public Node {
  public:
    // One drawn piece: pixels of the picture, and where it goes in the node (points, y up).
    struct Slice {
        Rect source;
        Rect destination;
    };

    static Scale9Sprite* create();
    // Null when the image or frame cannot be had (logged once by name by the caches).
    static Scale9Sprite* create(const std::string& filename, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets = Rect());

    ~Scale9Sprite() override;

    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // A new picture; the size is kept once set, else the picture's is taken. False, and the
    // sprite left as it was, when there is no picture.
    bool setSpriteFrame(SpriteFrame* frame);
    bool setTexture(const std::string& filename);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    Texture* getTexture() const;
    // The picture's own size in points.
    Size getOriginalSize() const;

    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }

    // The pieces for the current size; pieces without area are left out.
    std::vector<Slice> getSlices() const;

    void draw(std::vector<Quad>& quads, const AffineTransform& nodeToWorld) override;

  private:
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
};

}  // namespace engine
