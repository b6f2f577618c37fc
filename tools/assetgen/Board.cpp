/*
 * Paints the board's tray, the 9 by 9 cell grid, two capsule trays and the growth bar, and returns
 * each picture as a Canvas by value. Nothing is shared between calls: a function opens its own
 * canvas, adds a path, sets a source, then fills or strokes. Layers go on from back to front, so
 * the order of the fills is part of the look. Sizes are written in points times kPt, except the
 * cell grid, which uses the pixel constants of the header; its paddings put one point at 2 pixels.
 */
#include "Board.h"

#include <numbers>

#include "Palette.h"

namespace assetgen::board {
namespace {

using palette::kPt;

// A recessed capsule: dark well, shadow along the top inside, a faint light lip at the bottom.
Canvas capsule(bool cups) {
    const int width = static_cast<int>(120 * kPt);
    const int height = static_cast<int>(40 * kPt);
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // Half the height of the inset rectangle, so the ends are full semicircles: 80 pixels high
    // gives radius 38 for a shape 76 high.
    const double radius = height / 2.0 - 2;
    roundedRect(cr, 2, 2, width - 4, height - 4, radius);
    setColour(cr, palette::kWell);
    // Preserving the path lets the shadow gradient below fill exactly the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_t* inner = cairo_pattern_create_linear(0, 2, 0, height - 2);
    cairo_pattern_add_color_stop_rgba(inner, 0, 0, 0, 0, 0.35);
    // A gradient holds its last stop beyond that offset, so the lower 70 % of the well keeps its
    // plain colour.
    cairo_pattern_add_color_stop_rgba(inner, 0.3, 0, 0, 0, 0);
    cairo_set_source(cr, inner);
    cairo_fill(cr);
    // Drops this function's own reference; the context holds another for as long as the pattern is
    // its source.
    cairo_pattern_destroy(inner);
    // The height is now 75, so roundedRect trims radius 38 to 37.5 and the ends stay round.
    roundedRect(cr, 2.5, 2.5, width - 5, height - 5, radius);
    cairo_set_line_width(cr, 1.5);
    cairo_pattern_t* lip = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgba(lip, 0, 0, 0, 0, 0.4);
    addStop(lip, 1, palette::kBarEdge, 0.6);
    cairo_set_source(cr, lip);
    cairo_stroke(cr);
    cairo_pattern_destroy(lip);
    if (cups) {
        // In points on a width of 120: cups of radius 15 stand 37.333 apart, which leaves gaps of
        // about 7.3 between them and 7.7 at the ends.
        for (double x : {22.667, 60.0, 97.333}) {
            cairo_arc(cr, x * kPt, height / 2.0, 15 * kPt, 0, 2 * std::numbers::pi);
            // The gradient starts 4 pixels below the cup's centre, so its tones crowd towards the
            // lower rim. That start must stay inside the outer circle for the gradient to cover
            // the whole cup.
            cairo_pattern_t* cup = cairo_pattern_create_radial(x * kPt, height / 2.0 + 4, 0,
                                                               x * kPt, height / 2.0, 15 * kPt);
            addStop(cup, 0, palette::kCellOdd);
            addStop(cup, 0.8, palette::kTray);
            addStop(cup, 1, palette::kCellLine);
            cairo_set_source(cr, cup);
            cairo_fill(cr);
            cairo_pattern_destroy(cup);
        }
    }
    return canvas;
}

}  // namespace

Canvas tray() {
    const int side = static_cast<int>(320 * kPt);
    Canvas canvas(side, side);
    cairo_t* cr = canvas.cr();
    const double bevel = 3 * kPt;
    const double radius = 16 * kPt;
    roundedRect(cr, 0, 0, side, side, radius);
    fillVertical(cr, 0, side, palette::kBevelTop, palette::kBevelBottom);
    // Taking the bevel off the radius too (16 - 3 = 13 points) keeps both corners concentric and
    // the rim equally wide around them.
    roundedRect(cr, bevel, bevel, side - 2 * bevel, side - 2 * bevel, radius - bevel);
    setColour(cr, palette::kTray);
    cairo_fill(cr);
    // Inner shadow under the top bevel, so the tray reads as sunk into the screen.
    roundedRect(cr, bevel, bevel, side - 2 * bevel, side - 2 * bevel, radius - bevel);
    cairo_pattern_t* inner = cairo_pattern_create_linear(0, bevel, 0, bevel + 24);
    cairo_pattern_add_color_stop_rgba(inner, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(inner, 1, 0, 0, 0, 0);
    cairo_set_source(cr, inner);
    cairo_fill(cr);
    cairo_pattern_destroy(inner);
    return canvas;
}

Canvas cells() {
    Canvas canvas(kSide, kSide);
    cairo_t* cr = canvas.cr();
    roundedRect(cr, 0, 0, kSide, kSide, 10);
    setColour(cr, palette::kCellLine);
    cairo_fill(cr);
    // Rows count upwards from the bottom, as the board view lays them out.
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            // One pixel is left free on either side of a cell, so neighbours are parted by 2
            // pixels of the line colour filled above. Column 8 runs from 533 to 597.
            const double x = kLeft + column * kCell + 1;
            // Turns the upward row number into cairo's downward y: row 0 starts at 6 + 8 * 66 + 1
            // = 535, row 8 at 7.
            const double y = kTop + (8 - row) * kCell + 1;
            roundedRect(cr, x, y, kCell - 2, kCell - 2, 5);
            setColour(cr, (row + column) % 2 == 0 ? palette::kCellEven : palette::kCellOdd);
            cairo_fill_preserve(cr);
            // Gradient coordinates are those of the canvas, not of the path, so the pattern has to
            // be rebuilt for the y of the cell.
            cairo_pattern_t* depth = cairo_pattern_create_linear(0, y, 0, y + kCell - 2);
            cairo_pattern_add_color_stop_rgba(depth, 0, 0, 0, 0, 0.22);
            cairo_pattern_add_color_stop_rgba(depth, 0.25, 0, 0, 0, 0);
            cairo_pattern_add_color_stop_rgba(depth, 1, 1, 1, 1, 0.03);
            cairo_set_source(cr, depth);
            cairo_fill(cr);
            cairo_pattern_destroy(depth);
        }
    }
    return canvas;
}

Canvas nextTray() {
    return capsule(true);
}

Canvas powerTray() {
    return capsule(false);
}

namespace {

constexpr double kBarWidth = 56 * palette::kPt;
constexpr double kBarHeight = 6 * palette::kPt;

}  // namespace

Canvas growthTrack() {
    Canvas canvas(static_cast<int>(kBarWidth), static_cast<int>(kBarHeight));
    cairo_t* cr = canvas.cr();
    roundedRect(cr, 0, 0, kBarWidth, kBarHeight, kBarHeight / 2);
    setColour(cr, palette::kWell);
    cairo_fill_preserve(cr);
    setColour(cr, palette::kBarEdge);
    cairo_set_line_width(cr, 0.5 * palette::kPt);
    cairo_stroke(cr);
    return canvas;
}

Canvas growthFill() {
    Canvas canvas(static_cast<int>(kBarWidth), static_cast<int>(kBarHeight));
    cairo_t* cr = canvas.cr();
    // The canvas is as large as the track's, so the two line up when overlaid; the inset leaves
    // one point of the track showing around a full bar.
    const double inset = 1 * palette::kPt;
    roundedRect(cr, inset, inset, kBarWidth - 2 * inset, kBarHeight - 2 * inset,
                kBarHeight / 2 - inset);
    fillVertical(cr, inset, kBarHeight - inset, palette::kAmber.top, palette::kAmber.bottom);
    return canvas;
}

}  // namespace assetgen::board
