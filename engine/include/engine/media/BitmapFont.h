#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/media/TextAlignment.h"
#include "engine/media/Texture.h"

namespace engine {

// A bitmap font in the BMFont text format (.fnt): the lines "info", "common" (lineHeight, base,
// scaleW, scaleH, pages), "page" (id, file), "char" (id x y width height xoffset yoffset xadvance
// page) and "kerning" (first second amount). All values are pixels of the page images.
//
// Text is UTF-8; "\n" starts a new line. Measuring and layout use the same rules: a line is as
// wide as its advances and kerning (or its last glyph's ink if that reaches further), a text is
// lines * lineHeight tall, "" is 0 x 0. A character the font lacks is skipped, logged once.
class BitmapFont : public Ref {
  public:
    struct Glyph {
        char32_t id = 0;
        Rect source;  // in the page image, top-left origin
        float xOffset = 0;
        float yOffset = 0;
        float xAdvance = 0;
        int page = 0;
    };

    // One glyph to draw: source in the page image, destination in text pixels measured from the
    // top-left corner of the text box (y downwards).
    struct Quad {
        char32_t codepoint = 0;
        int page = 0;
        Rect source;
        Rect destination;
    };

    // The font of a .fnt resource (resolved through FileUtils), cached by full path until
    // purgeCache; null (logged once by name) when missing or not a BMFont text file.
    static BitmapFont* get(const std::string& fntFile);
    static void purgeCache();
    // Parses a description; page files are taken relative to folder. Autoreleased; null when the
    // text is not a usable font.
    static BitmapFont* createWithDescription(const std::string& description,
                                             const std::string& folder,
                                             const std::string& name = "<memory>");

    const std::string& getName() const { return name_; }
    float getLineHeight() const { return lineHeight_; }
    float getBase() const { return base_; }
    Size getPageSize() const { return pageSize_; }
    // Full paths where found, else the names from the file.
    const std::vector<std::string>& getPageFiles() const { return pages_; }
    // The page image through the TextureCache; null when it cannot be loaded.
    Texture* getPageTexture(int page) const;

    const Glyph* getGlyph(char32_t codepoint) const;
    float getKerning(char32_t first, char32_t second) const;

    Size measure(const std::string& text) const;
    std::vector<Quad> layout(const std::string& text,
                             TextHAlignment alignment = TextHAlignment::Left) const;

  private:
    BitmapFont() = default;
    template <class T, class Init>
    friend T* createAutoreleased(Init&& init);

    bool parse(const std::string& description, const std::string& folder);
    // Quads of each line with the line's width; shared by measure and layout.
    std::vector<std::pair<std::vector<Quad>, float>> layoutLines(const std::string& text) const;

    std::string name_;
    float lineHeight_ = 0;
    float base_ = 0;
    Size pageSize_;
    std::vector<std::string> pages_;
    std::map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, float> kernings_;
};

}  // namespace engine
