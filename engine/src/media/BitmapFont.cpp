/*
 * Reads BMFont text descriptions and lays out text with them. get resolves a file name, looks in a
 * cache shared by all callers, and on a miss has parse fill the page list, glyphs and kernings
 * from the lines of the description. measure and layout both build on layoutLines, so they agree
 * on line widths. Page images are not loaded during parsing but requested from TextureCache by
 * getPageTexture.
 */
#include "engine/media/BitmapFont.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Utf8.h"
#include "engine/io/FileUtils.h"
#include "engine/media/TextureCache.h"

namespace engine {
namespace {

// Bounds both the declared page count and the page ids, so a bad number cannot make pages_ grow
// without limit.
constexpr int kMaxPages = 64;

using Fields = std::map<std::string, std::string>;

// "char id=65 x=2 ..." -> tag "char" and the key=value pairs; values may be quoted.
Fields splitLine(const std::string& line, std::string& tag) {
    Fields fields;
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
    };
    skipSpace();
    const std::size_t tagStart = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        ++i;
    }
    tag = line.substr(tagStart, i - tagStart);
    while (i < line.size()) {
        skipSpace();
        const std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        const std::string key = line.substr(keyStart, i - keyStart);
        // A word without "=" is dropped. The scan stopped at a space or at the end of the line,
        // and the next round skips that space, so the loop still advances.
        if (i >= line.size() || line[i] != '=') {
            continue;
        }
        ++i;
        std::string value;
        // Quotes let a value contain spaces: file="my font.png" gives my font.png. Without a
        // closing quote the rest of the line is the value, and there is no escape for a quote
        // inside.
        if (i < line.size() && line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            const std::size_t end = close == std::string::npos ? line.size() : close;
            value = line.substr(i + 1, end - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            const std::size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                ++i;
            }
            value = line.substr(valueStart, i - valueStart);
        }
        if (!key.empty()) {
            fields[key] = value;
        }
    }
    return fields;
}

// Leaves out untouched on failure, so callers can preset a default and ignore the result for
// optional fields. The whole value must be a decimal integer: "12px" is refused. The limit of one
// million either way stays within the integers a float holds exactly, which matters because most
// results are cast to float.
bool number(const Fields& fields, const char* key, long& out) {
    const auto found = fields.find(key);
    if (found == fields.end() || found->second.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(found->second.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < -1000000 || value > 1000000) {
        return false;
    }
    out = value;
    return true;
}

struct FontCache {
    std::map<std::string, RefPtr<BitmapFont>> fonts;
};

FontCache& cache() {
    static FontCache instance;
    return instance;
}

}  // namespace

BitmapFont* BitmapFont::get(const std::string& fntFile) {
    // The resolved path is the cache key, so different names that lead to the same file share one
    // font.
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fntFile);
    if (path.empty()) {
        logOnce("fnt:" + fntFile, "BitmapFont: font not found: %s", fntFile.c_str());
        return nullptr;
    }
    FontCache& fonts = cache();
    if (auto found = fonts.fonts.find(path); found != fonts.fonts.end()) {
        return found->second;
    }
    // Keeps the trailing slash: "fonts/a.fnt" gives "fonts/". Without any slash, npos + 1 wraps to
    // 0 and the folder is empty.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    BitmapFont* font =
        createWithDescription(FileUtils::getInstance()->getStringFromFile(path), folder, path);
    // A failed font is not cached, so each later call reads and parses it again, but the warning
    // appears once per path.
    if (font == nullptr) {
        logOnce("fnt-bad:" + path, "BitmapFont: not a BMFont text file: %s", path.c_str());
        return nullptr;
    }
    // The cache's RefPtr keeps the font alive after the autorelease; it stays until purgeCache.
    fonts.fonts[path] = font;
    return font;
}

void BitmapFont::purgeCache() {
    // Emptied before releasing, so a font's destructor never sees itself in the cache.
    const std::map<std::string, RefPtr<BitmapFont>> held = std::move(cache().fonts);
    // A moved-from map has no guaranteed contents, so it is cleared explicitly. The fonts are
    // released when held goes out of scope, and a pointer from get is valid beyond that only if
    // someone else holds a reference.
    cache().fonts.clear();
}

BitmapFont* BitmapFont::createWithDescription(const std::string& description,
                                              const std::string& folder, const std::string& name) {
    return createAutoreleased<BitmapFont>([&](BitmapFont& font) {
        // Set before parsing because the warnings in parse print it.
        font.name_ = name;
        return font.parse(description, folder);
    });
}

// Goes through the description line by line and ignores tags it does not use. Only a missing
// "common" line or a missing or non-positive line height fails the font; other broken lines are
// counted in skipped and left out.
bool BitmapFont::parse(const std::string& description, const std::string& folder) {
    std::istringstream in(description);
    std::string line;
    bool haveCommon = false;
    int skipped = 0;
    while (std::getline(in, line)) {
        std::string tag;
        const Fields fields = splitLine(line, tag);
        if (tag == "common") {
            // The presets are what remains when an optional field is absent or malformed: zero for
            // the sizes and one page.
            long lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 1;
            if (!number(fields, "lineHeight", lineHeight) || lineHeight <= 0) {
                logWarning("BitmapFont: %s has no line height", name_.c_str());
                return false;
            }
            number(fields, "base", base);
            number(fields, "scaleW", scaleW);
            number(fields, "scaleH", scaleH);
            number(fields, "pages", pages);
            lineHeight_ = static_cast<float>(lineHeight);
            base_ = static_cast<float>(base);
            pageSize_ = Size(static_cast<float>(scaleW), static_cast<float>(scaleH));
            pages_.resize(static_cast<std::size_t>(std::clamp(pages, 1L, long{kMaxPages})));
            haveCommon = true;
        } else if (tag == "page") {
            long id = -1;
            const auto file = fields.find("file");
            if (!number(fields, "id", id) || id < 0 || id >= kMaxPages || file == fields.end() ||
                file->second.empty()) {
                ++skipped;
                continue;
            }
            // An id past the declared count extends the list. Ids that get no file keep an empty
            // string, which marks the page as unusable in the checks further down.
            if (static_cast<std::size_t>(id) >= pages_.size()) {
                pages_.resize(static_cast<std::size_t>(id) + 1);
            }
            const std::optional<std::string> found =
                FileUtils::getInstance()->fullPathForReferencedFile(file->second, folder);
            // No result means the reference is rejected and the line skipped, whereas an empty
            // path keeps the name as written in the description.
            if (!found) {
                ++skipped;
                continue;
            }
            pages_[static_cast<std::size_t>(id)] = found->empty() ? file->second : *found;
        } else if (tag == "char") {
            long id = 0, x = 0, y = 0, w = 0, h = 0, xo = 0, yo = 0, xa = 0, page = 0;
            // Position, size and advance are required, while offsets and page fall back to 0. A
            // width or height of 0 is accepted, as for a space that only moves the pen. The upper
            // limit on id is the last Unicode code point.
            if (!number(fields, "id", id) || id < 0 || id > 0x10FFFF || !number(fields, "x", x) ||
                !number(fields, "y", y) || !number(fields, "width", w) ||
                !number(fields, "height", h) || !number(fields, "xadvance", xa) || w < 0 || h < 0) {
                ++skipped;
                continue;
            }
            number(fields, "xoffset", xo);
            number(fields, "yoffset", yo);
            number(fields, "page", page);
            Glyph glyph;
            glyph.id = static_cast<char32_t>(id);
            glyph.source = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                static_cast<float>(h));
            glyph.xOffset = static_cast<float>(xo);
            glyph.yOffset = static_cast<float>(yo);
            glyph.xAdvance = static_cast<float>(xa);
            glyph.page = static_cast<int>(page);
            glyphs_[glyph.id] = glyph;
        } else if (tag == "kerning") {
            long first = 0, second = 0, amount = 0;
            if (!number(fields, "first", first) || !number(fields, "second", second) ||
                !number(fields, "amount", amount)) {
                ++skipped;
                continue;
            }
            kernings_[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] =
                static_cast<float>(amount);
        }
    }
    if (!haveCommon) {
        logWarning("BitmapFont: %s has no \"common\" line", name_.c_str());
        return false;
    }
    // A glyph on a page the font does not have cannot be drawn.
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        const int page = it->second.page;
        if (page < 0 || static_cast<std::size_t>(page) >= pages_.size() || pages_[page].empty()) {
            ++skipped;
            it = glyphs_.erase(it);
        } else {
            ++it;
        }
    }
    if (skipped > 0) {
        logWarning("BitmapFont: %s: skipped %d broken lines", name_.c_str(), skipped);
    }
    return true;
}

Texture* BitmapFont::getPageTexture(int page) const {
    if (page < 0 || static_cast<std::size_t>(page) >= pages_.size() || pages_[page].empty()) {
        return nullptr;
    }
    return TextureCache::getInstance()->addImage(pages_[page]);
}

const BitmapFont::Glyph* BitmapFont::getGlyph(char32_t codepoint) const {
    const auto found = glyphs_.find(codepoint);
    return found == glyphs_.end() ? nullptr : &found->second;
}

// The order of the pair matters: the value for "AV" is not used for "VA". Pairs without an entry
// add nothing.
float BitmapFont::getKerning(char32_t first, char32_t second) const {
    const auto found = kernings_.find({first, second});
    return found == kernings_.end() ? 0.0f : found->second;
}

// Places the glyphs of each line from x = 0, unaligned, and pairs them with the line's width. With
// a line height of 32, A and V each 18 wide with offset 1 and advance 20, and a kerning of -2: A
// spans 1 to 19 and moves the pen to 20, kerning pulls it back to 18, V spans 19 to 37, and the
// pen ends at 38, the width.
std::vector<std::pair<std::vector<BitmapFont::Quad>, float>> BitmapFont::layoutLines(
    const std::string& text) const {
    std::vector<std::pair<std::vector<Quad>, float>> lines(1);
    float pen = 0;
    char32_t previous = 0;
    for (char32_t codepoint : utf8::decode(text)) {
        // These references go stale once emplace_back grows the vector, so the newline branch must
        // continue at once and let the next round bind them afresh.
        auto& [quads, width] = lines.back();
        if (codepoint == U'\n') {
            width = std::max(width, pen);
            lines.emplace_back();
            pen = 0;
            // Stops kerning from reaching across the line break.
            previous = 0;
            continue;
        }
        if (codepoint == U'\r') {
            continue;
        }
        const Glyph* glyph = getGlyph(codepoint);
        // A character without a glyph takes no space and leaves previous alone, so its neighbours
        // are kerned as if they were adjacent. The log key contains the font and the code point,
        // giving one warning for each pair.
        if (glyph == nullptr) {
            logOnce(
                formatString("fnt-glyph:%s:%X", name_.c_str(), static_cast<unsigned>(codepoint)),
                "BitmapFont: %s has no glyph for U+%04X", name_.c_str(),
                static_cast<unsigned>(codepoint));
            continue;
        }
        if (previous != 0) {
            pen += getKerning(previous, codepoint);
        }
        if (glyph->source.size.width > 0 && glyph->source.size.height > 0) {
            Quad quad;
            quad.codepoint = codepoint;
            quad.page = glyph->page;
            quad.source = glyph->source;
            quad.destination =
                Rect(pen + glyph->xOffset,
                     static_cast<float>(lines.size() - 1) * lineHeight_ + glyph->yOffset,
                     glyph->source.size.width, glyph->source.size.height);
            // A glyph can reach further right than its advance, so the width follows the drawn
            // edge as well as the pen.
            width = std::max(width, quad.destination.getMaxX());
            quads.push_back(quad);
        }
        pen += glyph->xAdvance;
        previous = codepoint;
    }
    // The last line has no newline to close it. Text ending in "\n" therefore yields a final empty
    // line of width 0, which still counts towards the height.
    lines.back().second = std::max(lines.back().second, pen);
    return lines;
}

Size BitmapFont::measure(const std::string& text) const {
    // layoutLines returns one line even for empty text, which would give a height of one line
    // instead of zero.
    if (text.empty()) {
        return {};
    }
    const auto lines = layoutLines(text);
    float width = 0;
    for (const auto& line : lines) {
        width = std::max(width, line.second);
    }
    // Height counts full lines, whatever the glyphs cover: three lines at 32 give 96.
    return {width, static_cast<float>(lines.size()) * lineHeight_};
}

std::vector<BitmapFont::Quad> BitmapFont::layout(const std::string& text,
                                                 TextHAlignment alignment) const {
    std::vector<Quad> result;
    if (text.empty()) {
        return result;
    }
    const auto lines = layoutLines(text);
    float width = 0;
    for (const auto& line : lines) {
        width = std::max(width, line.second);
    }
    for (const auto& [quads, lineWidth] : lines) {
        // Each line is shifted as a whole, based on its own width against the widest line, so the
        // spacing inside it does not change.
        const float shift = alignmentShift(alignment, width, lineWidth);
        for (Quad quad : quads) {
            quad.destination.origin.x += shift;
            result.push_back(quad);
        }
    }
    return result;
}

}  // namespace engine
