// TrueType fonts as labels use them: opened at a label's size, measured and rasterised. The
// canvas must stay within what the text can cover at that size.

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/media/TrueTypeFont.h"

namespace {

// The game's one TrueType font is a copy of DejaVu Sans.
constexpr const char* kSeedFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
};
constexpr float kPixelSize = 18;
constexpr const char* kText = "Ag1\nSo";

}  // namespace

std::vector<std::string> sorvel::fuzz::fuzzSeeds() {
    quietLogs();
    std::vector<std::string> seeds;
    for (const char* path : kSeedFonts) {
        std::string bytes = readFile(path);
        if (!bytes.empty()) {
            seeds.push_back(std::move(bytes));
        }
    }
    return seeds;
}

std::vector<std::string> sorvel::fuzz::fuzzResourceSeeds() {
    return {"fonts/*.ttf"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sorvel::fuzz::quietLogs();
    const std::string path = sorvel::fuzz::scratchFile("fuzzed.ttf");
    sorvel::fuzz::writeFile(path, data, size);
    if (engine::TrueTypeFont* font = engine::TrueTypeFont::get(path, kPixelSize)) {
        const engine::Image image = font->rasterize(kText);
        // Two lines of three characters, no glyph, advance, kerning or line beyond a few ems.
        const int extent = static_cast<int>(8 * kPixelSize + 8);
        if (image.getWidth() > 8 * extent || image.getHeight() > 2 * extent + 2) {
            sorvel::fuzz::fail("a short text got a canvas far beyond its size");
        }
    }
    engine::TrueTypeFont::purgeCache();
    engine::resetLogOnce();
    engine::AutoreleasePool::current().drain();
    return 0;
}
