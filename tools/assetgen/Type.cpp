/*
 * Opens the two font files on demand and gives the drawing code text measures and outlines in
 * them. The paths are stored first; a face is opened the first time its weight is asked for and
 * then shared by every canvas. Measuring and outlining use whatever font the context holds, so a
 * font must be selected before either.
 */
#include "Type.h"

#include <cairo-ft.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace assetgen {
namespace {

// Hands out a reference to the stored path, so the same function serves for writing and reading.
std::string& fileOf(Weight weight) {
    static std::string book;
    static std::string bold;
    return weight == Weight::Bold ? bold : book;
}

}  // namespace

// Must come before the first use of a weight: a face already open is kept, even if its path
// changes here.
void Typeface::setFiles(const std::string& book, const std::string& bold) {
    fileOf(Weight::Book) = book;
    fileOf(Weight::Bold) = bold;
}

const std::string& Typeface::file(Weight weight) {
    return fileOf(weight);
}

Typeface& Typeface::get(Weight weight) {
    static std::unique_ptr<Typeface> book;
    static std::unique_ptr<Typeface> bold;
    std::unique_ptr<Typeface>& slot = weight == Weight::Bold ? bold : book;
    if (!slot) {
        slot.reset(new Typeface(fileOf(weight)));
    }
    return *slot;
}

Typeface::Typeface(const std::string& path) {
    // The face is tried only if the library started. Either failure ends the program, so a
    // constructed object always holds an open face.
    if (FT_Init_FreeType(&library_) != 0 || FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
        std::fprintf(stderr, "assetgen: cannot open the font %s\n", path.c_str());
        std::exit(1);
    }
    cairoFace_ = cairo_ft_font_face_create_for_ft_face(face_, FT_LOAD_NO_HINTING);
    // cairo may keep the face in its caches past our destructor, so the FreeType face goes
    // when cairo lets go of it, and the library, which it needs, stays for the process.
    static const cairo_user_data_key_t kFaceKey{};
    // cairo knows the entry by the key's address, not its contents, so the key has to be static.
    cairo_font_face_set_user_data(cairoFace_, &kFaceKey, face_,
                                  [](void* face) { FT_Done_Face(static_cast<FT_Face>(face)); });
}

Typeface::~Typeface() {
    cairo_font_face_destroy(cairoFace_);
}

void selectFont(cairo_t* cr, Weight weight, double sizePx) {
    cairo_set_font_face(cr, Typeface::get(weight).cairoFace());
    cairo_set_font_size(cr, sizePx);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Unrounded metrics let widths scale evenly with size, which shrinking a title to fit relies
    // on.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double textAdvance(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

void centredTextPath(cairo_t* cr, const std::string& text, double cx, double cy) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Bearings lead from the pen to the ink. For ink 40 wide with a bearing of 3, centred on 100,
    // the pen starts at 77 and the ink spans 80 to 120.
    cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing,
                  cy - extents.height / 2 - extents.y_bearing);
    cairo_text_path(cr, text.c_str());
}

void textPath(cairo_t* cr, const std::string& text, double x, double y) {
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
}

}  // namespace assetgen
