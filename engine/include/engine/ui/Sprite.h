#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/media/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

// A node that shows one picture: a whole image file or a sprite frame. Its content size is the
// picture's size in pixels divided by the director's content scale factor (for a trimmed frame,
// the untrimmed picture's), and its anchor is the centre.
//
// A missing image or frame is logged once by name by the caches; create then returns null and
// the setters leave the sprite as it was.
class Sprite : public Node {
  public:
    // No picture yet: draws nothing until given one.
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    // A rectangle of one colour, `size` points large (a picture of its own, white, tinted with
    // the colour); null for an empty size.
    static Sprite* createSolid(const Size& size, const Color3B& color);

    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithTexture(Texture* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);

    // Shows the whole image and takes its size.
    bool setTexture(const std::string& filename);
    bool setTexture(Texture* texture);
    Texture* getTexture() const;

    // Shows the frame and takes its size.
    bool setSpriteFrame(SpriteFrame* frame);
    bool setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_; }

    // Frame animations show their frames through this.
    void setDisplayFrame(SpriteFrame* frame) override;

    void draw(std::vector<Quad>& quads, const AffineTransform& nodeToWorld) override;

  private:
    RefPtr<SpriteFrame> frame_;
};

}  // namespace engine
