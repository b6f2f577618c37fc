#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

// Frames packed into one texture, described by the property list the engine's sprite-frame
// cache reads ("texture", and per frame x, y, w, h in pixels from the top-left corner).
class SpriteSheet {
  public:
    void add(std::string name, Canvas frame);
    // Shelf packing in the order the frames were added, rows at most maxWidth pixels wide.
    void pack(int maxWidth);

    Bytes texturePng() const { return texture_.png(); }
    int width() const { return texture_.width(); }
    int height() const { return texture_.height(); }

    struct Placement {
        std::string name;
        int x, y, width, height;
    };
    // Where each frame landed, in the order added.
    std::vector<Placement> placements() const;
    Bytes plist(const std::string& textureName) const;

  private:
    struct Frame {
        std::string name;
        Canvas picture;
        int x = 0;
        int y = 0;
    };
    std::vector<Frame> frames_;
    Canvas texture_{1, 1};
};

}  // namespace assetgen
