/*
 * Draws the pictures for dialogs and notices: a dimming tile, a card, a focus ring, a toast and
 * the mark for a refused move. The functions are independent, and each paints from back to front
 * on a small canvas of fixed pixel size. Strokes are inset by at least half their width, so that
 * none is cut off at the canvas edge.
 */
#include "Dialogs.h"

#include <numbers>

#include "Palette.h"

namespace assetgen::dialogs {
namespace {

using palette::kPt;

constexpr Rgb kCardFace = hex(0x2F3477);
constexpr Rgb kCardLip = hex(0x252A60);
constexpr Rgb kDangerLine = hex(0xFF8A74);
constexpr Rgb kFocus = hex(0xFFC865);
constexpr Rgb kFocusInner = hex(0x1A1C40);

}  // namespace

Canvas dim() {
    Canvas canvas(16, 16);
    cairo_t* cr = canvas.cr();
    // One even tone throughout, so the tile can be stretched to any size without visible change.
    cairo_rectangle(cr, 0, 0, 16, 16);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_fill(cr);
    return canvas;
}

Canvas card() {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.cr();
    const double radius = 16 * kPt;
    const double lip = 3 * kPt;
    // Soft shadow, then the lip, then the face resting on it.
    roundedRect(cr, 2, 6, 124, 120, radius);
    // The shadow has the lip's size but lies 4 pixels lower, so it shows along the bottom, down to
    // 126 against the lip's 122.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.40);
    cairo_fill(cr);
    roundedRect(cr, 2, 2, 124, 120, radius);
    setColour(cr, kCardLip);
    cairo_fill(cr);
    // With a lip of 6 pixels the face ends at 116 and leaves the lip visible from there to 122.
    roundedRect(cr, 2, 2, 124, 120 - lip, radius);
    fillVertical(cr, 2, 122 - lip, palette::kBarTop, kCardFace);
    // Inset by half the 2-pixel stroke, so the line's outer edge meets the edge of the face.
    roundedRect(cr, 3, 3, 122, 118 - lip, radius - 1);
    setColour(cr, palette::kBarEdge, 0.8);
    cairo_set_line_width(cr, kPt);
    cairo_stroke(cr);
    return canvas;
}

Canvas focusRing() {
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    const double ring = 3 * kPt;
    // The stroke is centred 3 pixels in and 6 wide, so it fills the band from the canvas edge to
    // 6.
    roundedRect(cr, ring / 2, ring / 2, 64 - ring, 64 - ring, 15 * kPt / 2 + ring);
    setColour(cr, kFocus);
    cairo_set_line_width(cr, ring);
    cairo_stroke(cr);
    // Centred at 7 and 2 wide, this line covers 6 to 8 and adjoins the ring without a gap.
    roundedRect(cr, ring + 1, ring + 1, 64 - 2 * ring - 2, 64 - 2 * ring - 2, 15 * kPt / 2);
    setColour(cr, kFocusInner);
    cairo_set_line_width(cr, kPt);
    cairo_stroke(cr);
    return canvas;
}

Canvas toast() {
    Canvas canvas(96, 72);
    cairo_t* cr = canvas.cr();
    // Radius 35 is half of the height of 70, which makes round ends with 24 straight pixels
    // between them to stretch.
    roundedRect(cr, 1, 1, 94, 70, 35);
    setColour(cr, palette::kTray, 0.92);
    cairo_fill_preserve(cr);
    setColour(cr, palette::kBarEdge);
    cairo_set_line_width(cr, kPt);
    cairo_stroke(cr);
    return canvas;
}

Canvas refusedMove() {
    // One cell (33 pt): a ring and a cross, in light coral on a dark outline, so it reads in grey
    // on the dark cells as well as in colour.
    Canvas canvas(66, 66);
    cairo_t* cr = canvas.cr();
    const double c = 33;
    // Stroking clears the path, so the shape is a lambda that can rebuild it for the second pass.
    const auto shape = [&] {
        cairo_new_path(cr);
        cairo_arc(cr, c, c, 27, 0, 2 * std::numbers::pi);
        // Moving first starts a separate sub-path; otherwise a line would join the ring to the
        // cross.
        cairo_move_to(cr, c - 9, c - 9);
        cairo_line_to(cr, c + 9, c + 9);
        cairo_move_to(cr, c + 9, c - 9);
        cairo_line_to(cr, c - 9, c + 9);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    shape();
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    // The dark pass is twice as wide as the coral one and leaves a one-point border on both sides.
    // The ring then reaches 27 + 4 = 31 pixels from the centre, within the 33 available.
    cairo_set_line_width(cr, 4 * kPt);
    cairo_stroke(cr);
    shape();
    setColour(cr, kDangerLine);
    cairo_set_line_width(cr, 2 * kPt);
    cairo_stroke(cr);
    return canvas;
}

}  // namespace assetgen::dialogs
