#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/media/SpriteFrame.h"

namespace engine {

// Sprite frames by name, loaded from sprite sheets.
//
// A sprite sheet is a property list with a dictionary at the root:
//
//   texture  string  the sheet's image, looked up beside the sheet first, then through FileUtils
//   frames   dict    one entry per frame name ("ball_1.png"), each a dict of integers in pixels:
//                      x, y, w, h   the frame's rectangle in the image, from its top-left corner
//                      ow, oh       optional: size of the untrimmed picture (default w, h)
//                      ox, oy       optional: where the rectangle sits in it (default 0, 0)
//                      rotated      optional boolean: frames are stored upright; one marked
//                                   as stored turned is refused (it would show sideways)
//
// A frame entry that is incomplete, leaves the image or is stored turned is logged and skipped.
class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // Loads every frame of a sheet (resolved through FileUtils); a sheet already loaded is not
    // read again. False when the sheet or its image cannot be read.
    bool addSpriteFramesWithFile(const std::string& sheetName);
    bool isSpriteFramesWithFileLoaded(const std::string& sheetName) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame, held by the cache; null (logged once by name) when no sheet had it.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeAll();
    std::size_t getCount() const { return frames_.size(); }

    ~SpriteFrameCache();

  private:
    SpriteFrameCache() = default;

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> loadedSheets_;
};

}  // namespace engine
