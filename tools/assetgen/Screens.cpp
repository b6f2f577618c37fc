/*
 * Draws the scenery around a screen's content, each function making its own canvas, painting it
 * from back to front and returning it. The three bars share one painter, which flips the edge line
 * and shadow to suit the side of the screen. The sky is the only picture with chance in it, and
 * its seed fixes every disc. Nothing is kept between calls, but the title needs the font files set
 * first, because it measures and draws text.
 */
#include "Screens.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

#include "Palette.h"
#include "Type.h"

namespace assetgen::screens {
namespace {

using palette::kPt;

// A fixed little generator, so the same seed places the same discs on every machine.
class Lcg {
  public:
    // The product wraps at 32 bits before it widens to the 64-bit state, so seed 0 simply starts
    // at 12345.
    explicit Lcg(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
    double next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits divided by 2 to the 53rd fill a double's precision exactly, so the
        // result can be 0 but stays below 1.
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }

  private:
    std::uint64_t state_;
};

void bar(cairo_t* cr, double width, double height, bool edgeAtBottom) {
    const double shadow = 3 * kPt;
    const double body = height - shadow;
    const double top = edgeAtBottom ? 0 : shadow;
    cairo_rectangle(cr, 0, top, width, body);
    fillVertical(cr, top, top + body, palette::kBarTop, palette::kBarBottom);
    const double edgeY = edgeAtBottom ? body - kPt : top;
    cairo_rectangle(cr, 0, edgeY, width, kPt);
    setColour(cr, palette::kBarEdge);
    cairo_fill(cr);
    const double shadowY = edgeAtBottom ? body : 0;
    cairo_rectangle(cr, 0, shadowY, width, shadow);
    // The gradient line starts at the body and runs outwards on either side, so the first stop is
    // the dark one in both cases. For a bar 60 points high with its edge at the bottom, the body
    // ends at 57 and the shadow fades from there to 60.
    cairo_pattern_t* fade =
        cairo_pattern_create_linear(0, edgeAtBottom ? body : shadow, 0, edgeAtBottom ? height : 0);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0.30);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
}

}  // namespace

Canvas background(unsigned seed) {
    constexpr int kWidth = 640;
    constexpr int kHeight = 1138;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    fillVertical(cr, 0, kHeight, palette::kSkyTop, palette::kSkyBottom);
    Lcg random(seed);
    for (int i = 0; i < 9; ++i) {
        // Each disc draws four numbers in a fixed order: size, x, y, alpha. Adding or reordering a
        // draw moves the discs that follow for every seed.
        const double diameter = (40 + 100 * random.next()) * kPt;
        const double radius = diameter / 2;
        // Clear of the sides, since taller windows crop the picture's edges.
        const double x = 40 + radius + random.next() * (kWidth - 80 - diameter);
        const double y = radius + random.next() * (kHeight - diameter);
        const double alpha = 0.03 + 0.02 * random.next();
        cairo_arc(cr, x, y, radius, 0, 2 * std::numbers::pi);
        cairo_set_source_rgba(cr, 1, 1, 1, alpha);
        cairo_fill(cr);
    }
    return canvas;
}

Canvas awning() {
    Canvas canvas(static_cast<int>(320 * kPt), static_cast<int>(60 * kPt));
    bar(canvas.cr(), canvas.width(), canvas.height(), true);
    return canvas;
}

Canvas topBar() {
    Canvas canvas(static_cast<int>(320 * kPt), static_cast<int>(64 * kPt));
    bar(canvas.cr(), canvas.width(), canvas.height(), true);
    return canvas;
}

Canvas bottomBar() {
    Canvas canvas(static_cast<int>(320 * kPt), static_cast<int>(48 * kPt));
    bar(canvas.cr(), canvas.width(), canvas.height(), false);
    return canvas;
}

Canvas card() {
    Canvas canvas(96, 96);
    cairo_t* cr = canvas.cr();
    // The shadow is the card's own shape three pixels lower, painted first so that only its lower
    // rim shows. The corners end within 28 pixels of the sides, inside the 32-pixel insets, so
    // stretching leaves them undistorted.
    roundedRect(cr, 2, 4, 92, 90, 24);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.30);
    cairo_fill(cr);
    roundedRect(cr, 2, 1, 92, 90, 24);
    fillVertical(cr, 1, 91, palette::kBarTop, palette::kBarBottom);
    roundedRect(cr, 3, 2, 90, 88, 23);
    setColour(cr, palette::kBarEdge);
    cairo_set_line_width(cr, kPt);
    cairo_stroke(cr);
    return canvas;
}

Canvas adsBackground() {
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, 32, 32);
    setColour(cr, palette::kTray);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, 32, kPt);
    setColour(cr, palette::kBarEdge);
    cairo_fill(cr);
    return canvas;
}

Canvas title(const std::string& text) {
    const double width = 210 * kPt;
    const double height = 44 * kPt;
    Canvas canvas(static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = canvas.cr();
    selectFont(cr, Weight::Bold, 28 * kPt);
    // Long words shrink to fit rather than leave the picture.
    const double room = width - 12 * kPt;
    const double advance = textAdvance(cr, text);
    if (advance > room) {
        // Advance grows in step with font size, so one division is enough: a word 264 points wide
        // in a room of 198 is set at 28 * 198 / 264 = 21 points.
        selectFont(cr, Weight::Bold, 28 * kPt * room / advance);
    }
    const double cy = height / 2 - kPt;
    letterWithShadow(
        cr, [&] { centredTextPath(cr, text, width / 2, cy); }, 2 * kPt, 3 * kPt, palette::kOutline,
        palette::kText);
    // One amber accent under the word.
    roundedRect(cr, width / 2 - 18 * kPt, height - 5 * kPt, 36 * kPt, 3 * kPt, 1.5 * kPt);
    setColour(cr, palette::kAmber.bottom);
    cairo_fill(cr);
    return canvas;
}

}  // namespace assetgen::screens
