#pragma once

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

// The two free TrueType faces the art is set in, opened once through FreeType and handed to
// cairo, with hinting off so a glyph's outline does not depend on the machine's font settings.
namespace assetgen {

enum class Weight { Book, Bold };

class Typeface {
  public:
    // The font files of this run; the generator sets them before drawing anything.
    static void setFiles(const std::string& book, const std::string& bold);
    static const std::string& file(Weight weight);
    static Typeface& get(Weight weight);

    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    FT_Face face() const { return face_; }
    cairo_font_face_t* cairoFace() const { return cairoFace_; }

  private:
    explicit Typeface(const std::string& path);

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    cairo_font_face_t* cairoFace_ = nullptr;
};

// Selects the face at a size in pixels, unhinted and grey-antialiased.
void selectFont(cairo_t* cr, Weight weight, double sizePx);
double textAdvance(cairo_t* cr, const std::string& text);
// Adds the outline of text to the path, its ink centred on (cx, cy).
void centredTextPath(cairo_t* cr, const std::string& text, double cx, double cy);
// Adds the outline with its baseline starting at (x, y).
void textPath(cairo_t* cr, const std::string& text, double x, double y);

}  // namespace assetgen
