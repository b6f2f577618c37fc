/*
 * Reads sprite sheets and keeps their frames by name for the whole process. Loading resolves the
 * sheet's path, parses it, gets its textures through the TextureCache and turns each usable entry
 * into a SpriteFrame stored in one map that all sheets share. A second set remembers the paths of
 * sheets already read, so asking for one again costs only the path lookup. Faults in the sheet
 * itself fail the load, while a bad frame is logged and skipped.
 */
#include "engine/media/SpriteFrameCache.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"
#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"

namespace engine {
namespace {

// Gives false for a value that is present but unusable, and for a missing one only when it is
// required. On a missing optional key it leaves out untouched, so the caller's default stands.
// Negative numbers pass here, since offsets may be negative; sizes are checked further on.
bool readNumber(const ValueMap& entry, const char* key, float& out, bool required) {
    const Value* value = entry.find(key);
    if (value == nullptr) {
        return !required;
    }
    if (!value->isNumber()) {
        return false;
    }
    // NaN passes every bounds test and infinity makes an endless sprite: a coordinate or size is
    // a finite number no larger than an image can be.
    const double number = value->asDouble();
    // The test is negated because a comparison with NaN is false, which sends NaN down the
    // refusing branch along with infinity.
    if (!(std::fabs(number) <= static_cast<double>(Image::kMaxSide))) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeAll();
}

// Nothing is recorded until the sheet and its main texture have loaded, so a call that fails can
// be repeated once the files are there. The main texture must load even if every frame names its
// own.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetName) {
    FileUtils* files = FileUtils::getInstance();
    const std::string sheetPath = files->fullPathForFilename(sheetName);
    if (sheetPath.empty()) {
        logOnce("sheet:" + sheetName, "SpriteFrameCache: sprite sheet not found: %s",
                sheetName.c_str());
        return false;
    }
    // Keyed by resolved path, so two names that lead to the same file count as one sheet.
    if (loadedSheets_.count(sheetPath) != 0) {
        return true;
    }
    const std::optional<Value> root = Plist::readFile(sheetPath);
    if (!root || !root->isMap()) {
        logWarning("SpriteFrameCache: %s is not a sprite sheet", sheetPath.c_str());
        return false;
    }
    const ValueMap& sheet = root->asMap();
    const Value* textureName = sheet.find("texture");
    const Value* frames = sheet.find("frames");
    if (textureName == nullptr || !textureName->isString() || frames == nullptr ||
        !frames->isMap()) {
        logWarning("SpriteFrameCache: %s needs a \"texture\" string and a \"frames\" dictionary",
                   sheetPath.c_str());
        return false;
    }
    // Keeps the slash: "ui/menu.plist" gives "ui/". Without a slash, rfind returns npos, adding 1
    // wraps to 0 and the folder is empty.
    const std::string folder = sheetPath.substr(0, sheetPath.rfind('/') + 1);
    // A texture named in the sheet, found beside it; null (and said why) when there is none.
    auto textureNamed = [&](const std::string& named) -> Texture* {
        const std::optional<std::string> texturePath =
            files->fullPathForReferencedFile(named, folder);
        if (!texturePath) {
            return nullptr;
        }
        // With an empty path the name goes on as written, so addImage makes its own search and a
        // failure is logged against this sheet.
        Texture* found =
            TextureCache::getInstance()->addImage(texturePath->empty() ? named : *texturePath);
        if (found == nullptr) {
            logWarning("SpriteFrameCache: no image %s for %s", named.c_str(), sheetPath.c_str());
        }
        return found;
    };
    Texture* texture = textureNamed(textureName->asString());
    if (texture == nullptr) {
        return false;
    }

    for (const auto& [name, value] : frames->asMap()) {
        const ValueMap& entry = value.asMap();
        // Our sheets store every frame upright; a packer's sheet that turned one to save room
        // is refused by name rather than drawn on its side.
        if (const Value* rotated = entry.find("rotated");
            rotated != nullptr && (!rotated->isBool() || rotated->asBool())) {
            logWarning(
                "SpriteFrameCache: skipping frame \"%s\" of %s: stored rotated, which "
                "this reader does not turn back",
                name.c_str(), sheetPath.c_str());
            continue;
        }
        Rect rect;
        Size original;
        Point offset;
        // The chain stops at the first bad field. An absent original size stays at its default and
        // is settled by SpriteFrame::create, which also refuses empty or out-of-bounds rectangles.
        const bool complete = value.isMap() && readNumber(entry, "x", rect.origin.x, true) &&
                              readNumber(entry, "y", rect.origin.y, true) &&
                              readNumber(entry, "w", rect.size.width, true) &&
                              readNumber(entry, "h", rect.size.height, true) &&
                              readNumber(entry, "ow", original.width, false) &&
                              readNumber(entry, "oh", original.height, false) &&
                              readNumber(entry, "ox", offset.x, false) &&
                              readNumber(entry, "oy", offset.y, false) && original.width >= 0 &&
                              original.height >= 0;
        // A sheet may spread its frames over several textures (one palette each): a frame
        // that names its own texture is cut from that one.
        Texture* page = texture;
        if (const Value* own = value.isMap() ? entry.find("texture") : nullptr) {
            // An own texture that is not a string, or cannot be loaded, skips the frame; falling
            // back to the sheet's main texture would cut the rectangle from the wrong picture.
            page = own->isString() ? textureNamed(own->asString()) : nullptr;
        }
        SpriteFrame* frame = complete && page != nullptr
                                 ? SpriteFrame::create(page, rect, original, offset)
                                 : nullptr;
        if (frame == nullptr) {
            logWarning("SpriteFrameCache: skipping frame \"%s\" of %s", name.c_str(),
                       sheetPath.c_str());
            continue;
        }
        addSpriteFrame(frame, name);
    }
    // Marked as loaded even when some frames were skipped, so a later call returns true without
    // trying those again.
    loadedSheets_.insert(sheetPath);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& sheetName) const {
    const std::string sheetPath = FileUtils::getInstance()->fullPathForFilename(sheetName);
    return !sheetPath.empty() && loadedSheets_.count(sheetPath) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr || name.empty()) {
        return;
    }
    // The last frame added under a name wins, also across sheets; the map drops its reference to
    // the earlier one.
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    if (auto found = frames_.find(name); found != frames_.end()) {
        return found->second;
    }
    logOnce("frame:" + name, "SpriteFrameCache: sprite frame not found: %s", name.c_str());
    return nullptr;
}

// The sheet stays marked as loaded, so adding it again does not bring the frame back; removeAll
// clears both records.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    if (auto found = frames_.find(name); found != frames_.end()) {
        const RefPtr<SpriteFrame> frame = std::move(found->second);  // goes after the entry
        frames_.erase(found);
    }
}

void SpriteFrameCache::removeAll() {
    // Emptied before the frames go, so none sees itself in the cache.
    std::map<std::string, RefPtr<SpriteFrame>> frames;
    frames.swap(frames_);
    loadedSheets_.clear();
}

}  // namespace engine
