#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

// Frames packed into textures, described by the property list the engine's sprite-frame cache
// reads ("texture", and per frame x, y, w, h in pixels from the top-left corner). Frames may go
// to several pages, one texture each: a frame on a page after the first names its texture.
class SpriteSheet {
  public:
    void add(std::string name, Canvas frame, int page = 0);
    // Shelf packing in the order the frames were added, page by page, rows at most maxWidth
    // pixels wide.
    void pack(int maxWidth);

    int pages() const { return static_cast<int>(textures_.size()); }
    const Canvas& texture(int page = 0) const { return textures_.at(page); }
    Bytes texturePng() const { return texture().png(); }
    int width() const { return texture().width(); }
    int height() const { return texture().height(); }

    struct Placement {
        std::string name;
        int x, y, width, height;
        int page = 0;
    };
    // Where each frame landed, in the order added.
    std::vector<Placement> placements() const;
    // textureNames: one a page, the first page's first.
    Bytes plist(const std::vector<std::string>& textureNames) const;
    Bytes plist(const std::string& textureName) const { return plist(std::vector{textureName}); }

  private:
    struct Frame {
        std::string name;
        Canvas picture;
        int page = 0;
        int x = 0;
        int y = 0;
    };
    std::vector<Frame> frames_;
    std::vector<Canvas> textures_;
};

}  // namespace assetgen
