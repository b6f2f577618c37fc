// Sprite sheets as the game loads its ball sheet. Every frame kept must lie inside its texture
// with finite sizes and offsets.

#include <cmath>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/io/Plist.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

namespace {

using engine::Value;
using engine::ValueMap;

// The sheet picture is written once, on the first call, and serves each later input. The seeds
// name it as their texture, and its 64 by 64 pixels bound the frames laid out below.
void setUp() {
    static const bool done = [] {
        sorvel::fuzz::useScratchFolderForResources();
        sorvel::fuzz::writeScratchPicture("sheet.png", 64, 64, 200);
        return true;
    }();
    (void)done;
}

bool finite(float value) {
    return std::isfinite(value);
}

}  // namespace

std::vector<std::string> sorvel::fuzz::fuzzSeeds() {
    setUp();
    std::vector<std::string> seeds;
    for (int frames : {1, 4, 16}) {
        ValueMap entries;
        for (int i = 0; i < frames; ++i) {
            ValueMap frame;
            // Frames fill a grid of 16-pixel cells, four to a row. Frame 5 lands at x 16, y 16,
            // and the last of sixteen, frame 15, at 48, 48. With a size of 14 by 15 it ends at 62,
            // 63, inside the 64-pixel sheet.
            frame["x"] = (i % 4) * 16;
            frame["y"] = (i / 4) * 16;
            frame["w"] = 14;
            frame["h"] = 15;
            // Odd frames also carry the four optional-looking keys and even ones leave them out,
            // so sheets of 4 and 16 frames seed both kinds of entry. The single-frame sheet has
            // only the short kind.
            if (i % 2 == 1) {
                frame["ow"] = 16;
                frame["oh"] = 16;
                frame["ox"] = 1;
                frame["oy"] = 0.5;
            }
            entries["ball_" + std::to_string(i + 1) + ".png"] = frame;
        }
        ValueMap sheet;
        sheet["texture"] = "sheet.png";
        sheet["frames"] = entries;
        if (auto xml = engine::Plist::serialize(Value(sheet))) {
            seeds.push_back(*xml);
        }
    }
    return seeds;
}

std::vector<std::string> sorvel::fuzz::fuzzResourceSeeds() {
    return {"texture-packer/*.plist"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    // The cache loads by name from the resource folder, which setUp pointed at the scratch folder,
    // so this name and the one passed to the cache must stay the same.
    sorvel::fuzz::writeFile(sorvel::fuzz::scratchFile("fuzzed.plist"), data, size);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (!cache->addSpriteFramesWithFile("fuzzed.plist")) {
        // A refused sheet may still have left frames or textures behind, so both caches are
        // emptied here too, before the next input.
        cache->removeAll();
        engine::TextureCache::getInstance()->removeAll();
        engine::resetLogOnce();
        return 0;
    }
    // The names come from the input itself; the cache keeps some of them.
    const auto root =
        engine::Plist::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    // An unreadable root or one without "frames" gives an empty map, and the loop below then
    // checks nothing. As one branch is a temporary, the whole expression is one, and the reference
    // keeps it alive to the end of the function.
    const ValueMap& frames = root ? root->asMap().find("frames") != nullptr
                                        ? root->asMap().find("frames")->asMap()
                                        : ValueMap()
                                  : ValueMap();
    for (const auto& entry : frames) {
        const engine::SpriteFrame* frame = cache->getSpriteFrameByName(entry.first);
        // The cache may drop an entry it cannot use. Only the frames it kept have to be sound.
        if (frame == nullptr) {
            continue;
        }
        const engine::Rect rect = frame->getRectInPixels();
        const engine::Size original = frame->getOriginalSizeInPixels();
        const engine::Point offset = frame->getOffsetInPixels();
        const engine::Texture* texture = frame->getTexture();
        // The bounds are written as a negated "all hold" because a comparison with NaN is false,
        // so a NaN edge fails the check instead of slipping through. Touching the far edge is
        // allowed: on a 64-pixel texture, x 48 with width 16 passes and width 17 fails.
        if (!(rect.getMinX() >= 0 && rect.getMinY() >= 0 && rect.size.width > 0 &&
              rect.size.height > 0 && rect.getMaxX() <= texture->getPixelWidth() &&
              rect.getMaxY() <= texture->getPixelHeight()) ||
            !finite(original.width) || !finite(original.height) || !finite(offset.x) ||
            !finite(offset.y)) {
            sorvel::fuzz::fail("a frame was kept that its texture cannot hold");
        }
    }
    // The caches are emptied only after the loop, which reads frames and textures through plain
    // pointers obtained from them.
    cache->removeAll();
    // Textures other than the sheet's are the input's; each input starts afresh.
    engine::TextureCache::getInstance()->removeAll();
    engine::resetLogOnce();
    engine::AutoreleasePool::current().drain();
    return 0;
}
