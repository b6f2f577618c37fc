#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/media/Image.h"
#include "engine/media/TextAlignment.h"

namespace engine {

// A TrueType face at one pixel size, measured and rasterised with FreeType in the core so a
// label's size in a test is its size on screen.
//
// Text is UTF-8; "\n" starts a new line. A text is as wide as its widest line (advances and
// kerning, or the ink if that reaches further) and lines * line height tall; "" is 0 x 0.
class TrueTypeFont : public Ref {
  public:
    // The most (file, size) pairs the cache keeps; beyond them the least recently asked for
    // goes (a label keeps the font it uses alive by its own reference).
    static constexpr std::size_t kCachedFonts = 64;

    // The font of a file (resolved through FileUtils) at a size, from the font cache: each file
    // is opened once and each size made once while cached. The pointer stays good until the end
    // of the frame; keep it longer by retaining it. Null (logged once by name) when the file is
    // missing or no font.
    static TrueTypeFont* get(const std::string& fontFile, float pixelSize);
    static void purgeCache();
    static std::size_t cachedFontCount();

    float getPixelSize() const { return pixelSize_; }
    float getLineHeight() const { return lineHeight_; }
    // Distance from a line's top to its baseline.
    float getAscender() const { return ascender_; }

    Size measure(const std::string& text) const;
    // White pixels with the glyph coverage in alpha, sized like measure (ceil); an empty image
    // for a text without size. Labels tint it.
    Image rasterize(const std::string& text, TextHAlignment alignment = TextHAlignment::Left) const;

    ~TrueTypeFont() override;

    // A FreeType face shared by the sizes of one file.
    struct Face;

  private:
    struct Glyph;
    struct Line;

    TrueTypeFont();
    template <class T, class Init>
    friend T* createAutoreleased(Init&& init);

    bool init(std::shared_ptr<Face> face, float pixelSize);
    const Glyph* glyph(char32_t codepoint) const;
    std::vector<Line> layout(const std::string& text) const;

    std::shared_ptr<Face> face_;
    void* size_ = nullptr;  // this font's FT_Size on the shared face
    float pixelSize_ = 0;
    float lineHeight_ = 0;
    float ascender_ = 0;
    mutable std::map<char32_t, std::unique_ptr<Glyph>> glyphs_;
};

}  // namespace engine
