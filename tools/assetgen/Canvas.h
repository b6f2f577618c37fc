#pragma once

#include <cairo.h>

#include <functional>

#include "Bytes.h"
#include "Colour.h"

namespace assetgen {

// A transparent ARGB picture with its cairo context; units are pixels, y down.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws another canvas with its top-left corner at (x, y).
    void place(const Canvas& other, double x, double y, double alpha = 1.0);
    // PNG bytes; cairo's writer adds no time stamp, so equal pixels give equal files.
    Bytes png() const;

  private:
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// Small drawing helpers every family shares.
void setColour(cairo_t* cr, const Rgb& colour, double alpha = 1.0);
void addStop(cairo_pattern_t* pattern, double offset, const Rgb& colour, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);
// A vertical linear gradient from top to bottom over [y0, y1].
void fillVertical(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom,
                  double alpha = 1.0);
// Lettering over its shadow: the shape `path` adds, first `drop` lower in 40 % black, stroked
// `lineWidth` wide and filled; then in place, stroked as wide in `outline` and filled in `fill`.
void letterWithShadow(cairo_t* cr, const std::function<void()>& path, double drop, double lineWidth,
                      const Rgb& outline, const Rgb& fill);

}  // namespace assetgen
