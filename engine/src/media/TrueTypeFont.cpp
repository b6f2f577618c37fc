/*
 * Turns UTF-8 text into white RGBA images through FreeType, one TrueTypeFont per file and pixel
 * size. get finds or builds a font in a bounded process-wide cache; fonts of one file share an
 * open face but each has its own size object, which must be activated before the face is used.
 * Text then goes through layout, which places glyphs rendered on first use, and measure and
 * rasterize both work from that layout. Sizes reported by the font file are checked against a
 * limit before anything is built from them.
 */
#include "engine/media/TrueTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/io/FileUtils.h"

namespace engine {

// Owns one open FreeType face. Fonts share it through shared_ptr, so the file closes when the last
// font using it goes.
struct TrueTypeFont::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
};

// A rendered glyph at one font's size. Coverage holds width * height bytes, row by row from the
// top. A glyph that failed to load keeps these zeros: it draws nothing and takes no room.
struct TrueTypeFont::Glyph {
    FT_UInt index = 0;
    FT_Pos advance = 0;  // 26.6
    int left = 0;
    // Pixels from the baseline up to the first bitmap row, so it is subtracted where y grows
    // downwards.
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> coverage;
};

// Glyphs are borrowed from the font that laid out the line, so a Line must not outlive it.
struct TrueTypeFont::Line {
    struct Placed {
        const Glyph* glyph;
        FT_Pos pen;  // 26.6, from the line's start
    };
    std::vector<Placed> glyphs;
    float width = 0;
};

namespace {

// One library for the process; it outlives every face, so it is never closed.
FT_Library library() {
    // The initialiser runs once, so a failed start is remembered as null and not tried again.
    static FT_Library instance = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            logError("TrueTypeFont: FreeType did not start");
            return static_cast<FT_Library>(nullptr);
        }
        return made;
    }();
    return instance;
}

// Fonts are raw pointers, each backed by one retain that eviction or purgeCache must give back.
// Faces are weak, so the cache alone never keeps a font file open. The growing uses counter stamps
// lastUse, and the lowest stamp marks the oldest font.
struct FontCache {
    struct Entry {
        TrueTypeFont* font = nullptr;
        unsigned long long lastUse = 0;
    };
    std::map<std::string, std::weak_ptr<TrueTypeFont::Face>> faces;
    std::map<std::string, Entry> fonts;
    unsigned long long uses = 0;
};

FontCache& cache() {
    static FontCache instance;
    return instance;
}

// A sane font keeps its lines, advances and glyphs within a few ems of the size asked for; a
// broken or hostile one can declare thousands, which would make every label a huge canvas.
constexpr float kMaxEms = 8.0f;

// In pixels: size 20 allows 8 * 20 + 8 = 168. The added 8 leaves tiny sizes some room.
float maxExtent(float pixelSize) {
    return kMaxEms * pixelSize + 8.0f;
}

}  // namespace

TrueTypeFont::TrueTypeFont() = default;

TrueTypeFont::~TrueTypeFont() {
    if (size_ != nullptr) {
        // Runs before the members are destroyed, so face_ still holds the face open. Closing a
        // face frees its sizes too, so the other order would free this one twice.
        FT_Done_Size(static_cast<FT_Size>(size_));
    }
}

TrueTypeFont* TrueTypeFont::get(const std::string& fontFile, float pixelSize) {
    if (!(pixelSize > 0.0f) || pixelSize > 4096.0f) {
        logWarning("TrueTypeFont: bad size %g for %s", pixelSize, fontFile.c_str());
        return nullptr;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (path.empty()) {
        logOnce("font:" + fontFile, "TrueTypeFont: font not found: %s", fontFile.c_str());
        return nullptr;
    }
    FontCache& fonts = cache();
    // %g keeps six significant digits, so 12 and 12.5 are separate fonts while 12.00001 shares the
    // entry of 12.
    const std::string key = path + "@" + formatString("%g", pixelSize);
    if (auto found = fonts.fonts.find(key); found != fonts.fonts.end()) {
        found->second.lastUse = ++fonts.uses;
        return found->second.font;
    }
    // A path not seen before gets an empty weak pointer here, which locks to null just like a face
    // already closed.
    std::shared_ptr<Face> face = fonts.faces[path].lock();
    if (!face) {
        face = std::make_shared<Face>();
        if (library() == nullptr || FT_New_Face(library(), path.c_str(), 0, &face->face) != 0) {
            // Leaves ~Face nothing to close.
            face->face = nullptr;
            logOnce("font-bad:" + path, "TrueTypeFont: not a font: %s", path.c_str());
            return nullptr;
        }
        fonts.faces[path] = face;
    }
    TrueTypeFont* font = createAutoreleased<TrueTypeFont>(
        [&](TrueTypeFont& made) { return made.init(face, pixelSize); });
    if (font == nullptr) {
        logWarning("TrueTypeFont: cannot size %s at %g", path.c_str(), pixelSize);
        return nullptr;
    }
    // The cache's own reference, apart from the autoreleased one that the caller sees.
    font->retain();
    fonts.fonts[key] = FontCache::Entry{font, ++fonts.uses};
    if (fonts.fonts.size() > kCachedFonts) {
        // The least recently asked for goes; a label using it keeps its own reference, and a
        // pointer handed out this frame stays good until the frame ends.
        auto oldest = fonts.fonts.begin();
        // The font just added has the highest stamp, so it is not chosen while another entry
        // exists.
        for (auto it = fonts.fonts.begin(); it != fonts.fonts.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse) {
                oldest = it;
            }
        }
        TrueTypeFont* evicted = oldest->second.font;
        fonts.fonts.erase(oldest);
        evicted->autorelease();
    }
    return font;
}

std::size_t TrueTypeFont::cachedFontCount() {
    return cache().fonts.size();
}

// Fonts retained elsewhere live on with their faces; the next get for the same key builds a new
// font.
void TrueTypeFont::purgeCache() {
    FontCache& fonts = cache();
    // Emptied before releasing, so a font's destructor never sees itself in the cache.
    std::map<std::string, FontCache::Entry> held = std::move(fonts.fonts);
    // A moved-from map is valid but its contents are unspecified, hence the explicit clear.
    fonts.fonts.clear();
    for (auto& entry : held) {
        entry.second.font->release();
    }
    fonts.faces.clear();
}

// The face is shared, so the font makes its own size object and activates it first:
// FT_Set_Char_Size changes whichever size is active, and would otherwise resize another font.
bool TrueTypeFont::init(std::shared_ptr<Face> face, float pixelSize) {
    FT_Size size = nullptr;
    if (FT_New_Size(face->face, &size) != 0) {
        return false;
    }
    // Stored before the steps that can fail, so the destructor frees it in those cases too.
    size_ = size;
    face_ = std::move(face);
    pixelSize_ = pixelSize;
    FT_Activate_Size(size);
    // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: 12.5 becomes 800.
    if (FT_Set_Char_Size(face_->face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72,
                         72) != 0) {
        return false;
    }
    lineHeight_ = static_cast<float>(size->metrics.height) / 64.0f;
    ascender_ = static_cast<float>(size->metrics.ascender) / 64.0f;
    if (!(lineHeight_ > 0) || lineHeight_ > maxExtent(pixelSize) ||
        std::fabs(ascender_) > maxExtent(pixelSize)) {
        logWarning("TrueTypeFont: refusing a line height of %g and an ascender of %g at size %g",
                   lineHeight_, ascender_, pixelSize);
        return false;
    }
    return true;
}

// Renders a codepoint on first use and keeps the result, even an empty one, so a bad glyph is not
// loaded again for each text. A codepoint the font lacks gets index 0, the font's missing-glyph
// shape.
const TrueTypeFont::Glyph* TrueTypeFont::glyph(char32_t codepoint) const {
    if (auto found = glyphs_.find(codepoint); found != glyphs_.end()) {
        return found->second.get();
    }
    FT_Face face = face_->face;
    // Another font on the same face may have activated its own size since the last call.
    FT_Activate_Size(static_cast<FT_Size>(size_));
    auto made = std::make_unique<Glyph>();
    made->index = FT_Get_Char_Index(face, codepoint);
    // Loaded first and rendered only when its size is sane, so a broken glyph costs nothing.
    const FT_Pos limit = static_cast<FT_Pos>(maxExtent(pixelSize_) * 64.0f);
    const auto sane = [limit](FT_Pos value) { return value >= -limit && value <= limit; };
    const FT_Error loaded = FT_Load_Glyph(face, made->index, FT_LOAD_TARGET_LIGHT);
    const FT_Glyph_Metrics& metrics = face->glyph->metrics;
    // The load result comes first, so the slot's values are tested only after a successful load.
    const bool fits = loaded == 0 && sane(face->glyph->advance.x) && sane(metrics.width) &&
                      sane(metrics.height) && sane(metrics.horiBearingX) &&
                      sane(metrics.horiBearingY);
    if (loaded == 0 && !fits) {
        logOnce(formatString("ttf-glyph:%p:%X", static_cast<const void*>(this),
                             static_cast<unsigned>(codepoint)),
                "TrueTypeFont: skipping the glyph for U+%04X, far larger than size %g",
                static_cast<unsigned>(codepoint), pixelSize_);
    }
    // A glyph stored as a bitmap in the font is used as it is; outlines are rendered to grey
    // coverage.
    if (fits && (face->glyph->format == FT_GLYPH_FORMAT_BITMAP ||
                 FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) == 0)) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        made->advance = slot->advance.x;
        made->left = slot->bitmap_left;
        made->top = slot->bitmap_top;
        // The advance is already set, so a bitmap that is too big or in another pixel format
        // leaves a gap instead of pulling the next glyph in.
        const bool bitmapFits = static_cast<float>(bitmap.width) <= maxExtent(pixelSize_) &&
                                static_cast<float>(bitmap.rows) <= maxExtent(pixelSize_);
        if (bitmapFits &&
            (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || bitmap.pixel_mode == FT_PIXEL_MODE_MONO)) {
            made->width = static_cast<int>(bitmap.width);
            made->height = static_cast<int>(bitmap.rows);
            made->coverage.resize(static_cast<std::size_t>(made->width) * made->height);
            for (int y = 0; y < made->height; ++y) {
                // Rows are found by pitch, not width, because they may be padded.
                const unsigned char* row =
                    bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
                for (int x = 0; x < made->width; ++x) {
                    // One-bit rows hold the leftmost pixel in the highest bit: x = 10 reads byte
                    // 1, shifted right by 5.
                    const unsigned char value = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY
                                                    ? row[x]
                                                    : ((row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0);
                    made->coverage[static_cast<std::size_t>(y) * made->width + x] = value;
                }
            }
        }
    }
    const Glyph* result = made.get();
    glyphs_[codepoint] = std::move(made);
    return result;
}

// Walks the text with a pen in 1/64 pixels, so fractions add up and are rounded only when a glyph
// is placed. There is at least one line, and a newline at the end opens another, empty one.
std::vector<TrueTypeFont::Line> TrueTypeFont::layout(const std::string& text) const {
    std::vector<Line> lines(1);
    const bool kerning = FT_HAS_KERNING(face_->face);
    FT_UInt previous = 0;
    FT_Pos pen = 0;
    auto finish = [&](Line& line) {
        line.width = std::max(line.width, std::ceil(static_cast<float>(pen) / 64.0f));
    };
    for (char32_t codepoint : utf8::decode(text)) {
        if (codepoint == U'\n') {
            finish(lines.back());
            lines.emplace_back();
            previous = 0;
            pen = 0;
            continue;
        }
        if (codepoint == U'\r') {
            continue;
        }
        const Glyph* g = glyph(codepoint);
        // Kerning needs a real glyph on both sides; previous is 0 at the start of a line and after
        // a missing glyph.
        if (kerning && previous != 0 && g->index != 0) {
            FT_Vector delta{};
            FT_Activate_Size(static_cast<FT_Size>(size_));
            if (FT_Get_Kerning(face_->face, previous, g->index, FT_KERNING_DEFAULT, &delta) == 0 &&
                std::abs(delta.x) <= static_cast<FT_Pos>(maxExtent(pixelSize_) * 64.0f)) {
                pen += delta.x;
            }
        }
        Line& line = lines.back();
        line.glyphs.push_back({g, pen});
        if (g->width > 0) {
            // Ink can reach past the pen. With the pen at 650 (10.16 pixels), left 1 and width 9,
            // it ends at 10 + 1 + 9 = 20, using the rounding rasterize draws with.
            const float inkRight = std::round(static_cast<float>(pen) / 64.0f) +
                                   static_cast<float>(g->left + g->width);
            line.width = std::max(line.width, inkRight);
        }
        pen += g->advance;
        previous = g->index;
    }
    finish(lines.back());
    return lines;
}

Size TrueTypeFont::measure(const std::string& text) const {
    if (text.empty()) {
        return {};
    }
    const std::vector<Line> lines = layout(text);
    float width = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.width);
    }
    return {width, static_cast<float>(lines.size()) * lineHeight_};
}

// Sizes the canvas with measure, then draws the same layout into it. Text with no area or a side
// above kMaxSide gives an invalid image.
Image TrueTypeFont::rasterize(const std::string& text, TextHAlignment alignment) const {
    Image image;
    const Size size = measure(text);
    const int width = static_cast<int>(std::ceil(size.width));
    const int height = static_cast<int>(std::ceil(size.height));
    if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) {
        return image;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 255);
    // Pixels start white and fully transparent; drawing changes alpha alone, so soft edges stay
    // white.
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 0;
    }
    const std::vector<Line> lines = layout(text);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const Line& line = lines[index];
        const float shift = alignmentShift(alignment, static_cast<float>(width), line.width);
        // Computed from the line index so rounding does not pile up: height 14.5 and ascender 11
        // give baselines 11, 26 and 40.
        const int baseline =
            static_cast<int>(std::round(static_cast<float>(index) * lineHeight_ + ascender_));
        for (const Line::Placed& placed : line.glyphs) {
            const Glyph& g = *placed.glyph;
            const int x0 =
                static_cast<int>(shift + std::round(static_cast<float>(placed.pen) / 64.0f)) +
                g.left;
            const int y0 = baseline - g.top;
            for (int y = 0; y < g.height; ++y) {
                const int py = y0 + y;
                // Glyphs may reach above or below their line, so whatever falls outside the canvas
                // is cut off.
                if (py < 0 || py >= height) {
                    continue;
                }
                for (int x = 0; x < g.width; ++x) {
                    const int px = x0 + x;
                    if (px < 0 || px >= width) {
                        continue;
                    }
                    unsigned char& alpha =
                        pixels[(static_cast<std::size_t>(py) * width + px) * 4 + 3];
                    // Where glyphs overlap the stronger coverage wins, so a later glyph's empty
                    // corner cannot erase earlier ink.
                    alpha = std::max(alpha, g.coverage[static_cast<std::size_t>(y) * g.width + x]);
                }
            }
        }
    }
    image.initWithRawData(width, height, std::move(pixels));
    return image;
}

}  // namespace engine
