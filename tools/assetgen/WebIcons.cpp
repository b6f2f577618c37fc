#include "WebIcons.h"

#include "Balls.h"
#include "Palette.h"

namespace assetgen::webicons {

Canvas icon(int size, bool maskable) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, size, size);
    fillVertical(cr, 0, size, palette::kSkyTop, palette::kSkyBottom);
    // The ball's shadow reaches a little below it; the whole drawing stays inside the circle.
    const double radius = size * (maskable ? 0.27 : 0.36);
    balls::draw(cr, 1, size / 2.0, size / 2.0 - radius * 0.06, radius);
    return canvas;
}

}  // namespace assetgen::webicons
