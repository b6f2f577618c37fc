/*
 * Owns the cairo surface and context behind a picture, copies one picture onto another and encodes
 * the result as PNG bytes. Drawing code takes the context from a Canvas and passes it to the free
 * helpers, which set a source, add to the current path or consume it. A Canvas can be moved but
 * not copied, so a surface has a single owning object.
 */
#include "Canvas.h"

#include <algorithm>
#include <utility>

#include "PngDeflate.h"

namespace assetgen {

// The members are initialised in their declared order, and the context needs the surface to exist
// first.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    // Both pointers are null in a canvas that has been moved from.
    if (cr_ != nullptr) {
        cairo_destroy(cr_);
    }
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
    }
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    // Swapping hands the old surface to the other canvas, whose destructor releases it; assigning
    // a canvas to itself changes nothing.
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(surface_, other.surface_);
    std::swap(cr_, other.cr_);
    return *this;
}

void Canvas::place(const Canvas& other, double x, double y, double alpha) {
    // Completes pending drawing on the other surface before its pixels are read.
    cairo_surface_flush(other.surface_);
    // Saving keeps the caller's source colour, which the next call replaces.
    cairo_save(cr_);
    cairo_set_source_surface(cr_, other.surface_, x, y);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

Bytes Canvas::png() const {
    Bytes bytes;
    cairo_surface_flush(surface_);
    // Cairo may deliver the file in several pieces, so the callback appends; the vector travels
    // through the closure pointer because a lambda passed as a C callback cannot capture.
    cairo_surface_write_to_png_stream(
        surface_,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<Bytes*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    return deflateHarder(bytes);
}

void setColour(cairo_t* cr, const Rgb& colour, double alpha) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

void addStop(cairo_pattern_t* pattern, double offset, const Rgb& colour, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, colour.r, colour.g, colour.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // Too large a radius yields a capsule instead of crossing arcs: 40 by 20 with radius 15 is
    // drawn with 10.
    radius = std::min({radius, width / 2, height / 2});
    constexpr double kQuarter = 1.5707963267948966;
    // Without a new sub-path cairo would draw a line from the current point to the first arc.
    // Earlier sub-paths are kept, so callers must have consumed the old path.
    cairo_new_sub_path(cr);
    // The arcs go clockwise from the top right corner, and cairo_arc itself adds the straight
    // edges between them.
    cairo_arc(cr, x + width - radius, y + radius, radius, -kQuarter, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, kQuarter);
    cairo_arc(cr, x + radius, y + height - radius, radius, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom,
                  double alpha) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(gradient, 0, top, alpha);
    addStop(gradient, 1, bottom, alpha);
    cairo_set_source(cr, gradient);
    // Consumes the current path; parts of it outside y0 to y1 take the nearer end colour.
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void letterWithShadow(cairo_t* cr, const std::function<void()>& path, double drop, double lineWidth,
                      const Rgb& outline, const Rgb& fill) {
    cairo_save(cr);
    cairo_translate(cr, 0, drop);
    // The path must be added while the shift is active, since cairo transforms points as they are
    // added. It is called again below because the fill clears it.
    path();
    cairo_set_source_rgba(cr, 0, 0, 0, 0.40);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    path();
    setColour(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroking before filling lets the fill cover the inner half of the outline, so about half of
    // lineWidth stays visible outside the letter.
    cairo_stroke_preserve(cr);
    setColour(cr, fill);
    cairo_fill(cr);
}

}  // namespace assetgen
