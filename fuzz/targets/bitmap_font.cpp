// Bitmap fonts (.fnt text) as labels use them: parsed, measured and laid out. The page image
// is beside the font, as the generated fonts have it.

#include <cmath>
#include <vector>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/media/BitmapFont.h"
#include "engine/media/TextureCache.h"

namespace {

void setUp() {
    static const bool done = [] {
        sorvel::fuzz::useScratchFolderForResources();
        // The picture has to be in place before a font that names it is read; its size matches
        // scaleW and scaleH in the seed below.
        sorvel::fuzz::writeScratchPicture("font.png", 128, 64, 255);
        return true;
    }();
    (void)done;
}

}  // namespace

std::vector<std::string> sorvel::fuzz::fuzzSeeds() {
    setUp();
    // The BMFont text layout the generated fonts use: digits, capitals and a kerning pair.
    std::string font =
        "info face=\"Score\" size=24 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0\n"
        "common lineHeight=28 base=22 scaleW=128 scaleH=64 pages=1 packed=0\n"
        "page id=0 file=\"font.png\"\n";
    // The trailing space is a glyph as well, which makes 37 characters.
    const std::string characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
    font += "chars count=" + std::to_string(characters.size()) + "\n";
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // Glyphs sit in a grid of ten columns with cells of 12 by 16. The last one, the space at
        // index 36, lands at x 72 and y 48, and its 15 rows end at 63, still inside the 64 of the
        // page.
        const int x = static_cast<int>(i % 10) * 12;
        const int y = static_cast<int>(i / 10) * 16;
        font += "char id=" + std::to_string(static_cast<int>(characters[i])) +
                " x=" + std::to_string(x) + " y=" + std::to_string(y) +
                " width=11 height=15 xoffset=0 yoffset=4 xadvance=12 page=0 chnl=15\n";
    }
    // Codes 65 and 86 are A and V, the pair that opens the second line of the text measured below.
    font += "kernings count=1\nkerning first=65 second=86 amount=-2\n";
    return {font, font.substr(0, font.find("chars")) +
                      "char id=65 x=0 y=0 width=4 height=4 "
                      "xadvance=5\n"};
}

std::vector<std::string> sorvel::fuzz::fuzzResourceSeeds() {
    return {"fonts/*.fnt"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    const std::string description(reinterpret_cast<const char*>(data), size);
    // Input that yields no font is an ordinary outcome and goes straight to the clean-up.
    if (engine::BitmapFont* font = engine::BitmapFont::createWithDescription(
            description, sorvel::fuzz::scratchFolder() + "/", "fuzzed.fnt")) {
        // The text mixes letters, digits, spaces, a line break and the kerned pair, so widths,
        // line heights and kerning from the file all enter the result. Huge numbers in a file
        // could otherwise surface as infinity or NaN.
        const engine::Size measured = font->measure("SCORE 1250\nAV 0");
        if (!std::isfinite(measured.width) || !std::isfinite(measured.height)) {
            sorvel::fuzz::fail("a bitmap font measured a text as endless");
        }
        // The quads are not looked at; the loop is there so that the layout code runs on the
        // fuzzed metrics.
        for (const auto& quad : font->layout("SCORE 1250\nAV 0", engine::TextHAlignment::Center)) {
            (void)quad;
        }
        font->getPageTexture(0);
    }
    // Cleared after every input, so that a picture loaded for one font is not served from the
    // cache to the next. The pool is drained last, when `font` is no longer used.
    engine::TextureCache::getInstance()->removeAll();
    engine::resetLogOnce();
    engine::AutoreleasePool::current().drain();
    return 0;
}
