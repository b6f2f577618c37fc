/*
 * Paints each picture with cairo on a canvas of its own and returns it; the functions share only
 * constants and the small drawing helpers at the top. Measures are in points and become pixels
 * through kPt. Layers go down from back to front, shadow, rim, face and then marks, so the order
 * of the calls decides what stays visible. Strokes lie half on each side of their path, which is
 * why outlines are inset by part of their width.
 */
#include "Service.h"

#include <cmath>
#include <numbers>

#include "Palette.h"
#include "Pictograms.h"
#include "Type.h"

namespace assetgen::service {
namespace {

using palette::kPt;
constexpr double kPi = std::numbers::pi;

const Rgb kRingDark = hex(0x1A1C40);
const Rgb kGold = hex(0xFFC865);
const Rgb kSilver = hex(0xC9CCE8);
const Rgb kBronze = hex(0xD08A5A);
const Rgb kNewestRow = hex(0x3A3F8F);
const Rgb kLaurel = hex(0x7FD49A);

// The cast cuts off any fraction of a pixel.
Canvas square(double sidePt) {
    const int side = static_cast<int>(sidePt * kPt);
    return Canvas(side, side);
}

// One leaf of the laurel, pointing along `angle` from (x, y).
void leaf(cairo_t* cr, double x, double y, double angle, double length) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // The unit circle around (1, 0) touches the origin, so the scaled ellipse starts at (x, y) and
    // runs its full length from there: length 10 gives a leaf 10 long and 4 wide.
    cairo_scale(cr, length / 2, length / 5);
    cairo_arc(cr, 1, 0, 1, 0, 2 * kPi);
    // The path keeps its ellipse, because cairo stores points already transformed; only the
    // caller's matrix comes back.
    cairo_restore(cr);
    cairo_fill(cr);
}

void laurel(cairo_t* cr, double cx, double cy, double radius, const Rgb& colour) {
    setColour(cr, colour);
    for (int side : {-1, 1}) {
        for (int i = 0; i < 5; ++i) {
            // From the bottom up each side, the leaves leaning outwards and up.
            const double a = kPi / 2 + side * (0.35 + i * 0.42);
            const double x = cx + radius * std::cos(a);
            const double y = cy + radius * std::sin(a);
            const double tangent = a - side * kPi / 2;
            leaf(cr, x, y, tangent + side * 0.5, 5.5 * kPt);
        }
    }
}

// The shackle is an upper half circle centred on the body's top edge, drawn first so that the
// body's outline closes over its ends. The lock hangs low on its centre: at size 100 it reaches
// about 32 above cy and 48 below.
void lock(cairo_t* cr, double cx, double cy, double size, const Rgb& body, const Rgb& line) {
    const double w = size * 0.7;
    const double h = size * 0.5;
    // An arc is joined by a line to any current point, so a leftover path would show up in the
    // shackle.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - h * 0.1, w * 0.3, kPi, 2 * kPi);
    setColour(cr, line);
    cairo_set_line_width(cr, size * 0.12);
    cairo_stroke(cr);
    roundedRect(cr, cx - w / 2, cy - h * 0.1, w, h, size * 0.08);
    setColour(cr, body);
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, size * 0.06);
    cairo_stroke(cr);
    // The keyhole is filled in the line colour still set from the outline.
    cairo_arc(cr, cx, cy + h * 0.15, size * 0.07, 0, 2 * kPi);
    cairo_fill(cr);
}

}  // namespace

Canvas focusRing() {
    Canvas canvas = square(36);
    cairo_t* cr = canvas.cr();
    const double outer = 15 * kPt;
    // The amber band, then the dark line along its inside so it reads on amber buttons too.
    roundedRect(cr, 1.5 * kPt, 1.5 * kPt, 33 * kPt, 33 * kPt, outer - 1.5 * kPt);
    setColour(cr, kGold);
    cairo_set_line_width(cr, 3 * kPt);
    cairo_stroke(cr);
    roundedRect(cr, 3.5 * kPt, 3.5 * kPt, 29 * kPt, 29 * kPt, outer - 3.5 * kPt);
    setColour(cr, kRingDark, 0.9);
    cairo_set_line_width(cr, 1 * kPt);
    cairo_stroke(cr);
    return canvas;
}

Canvas medal(badges::Mode mode, int tier, bool unlocked) {
    Canvas canvas = square(40);
    cairo_t* cr = canvas.cr();
    const double c = 20 * kPt;
    const Rgb face = unlocked ? badges::colour(mode) : palette::kDisabled.top;
    const Rgb ink = unlocked ? palette::kText : palette::kDisabled.lip;
    if (unlocked) {
        // The wreath goes down before the disc, which covers any part of a leaf that reaches under
        // it.
        laurel(cr, c, c - 1 * kPt, 15 * kPt, kLaurel);
    }
    // The disc on a darker rim.
    cairo_arc(cr, c, c + 0.8 * kPt, 12 * kPt, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, c, c, 12 * kPt, 0, 2 * kPi);
    setColour(cr, shade(face, -18));
    cairo_fill(cr);
    cairo_arc(cr, c, c, 10.5 * kPt, 0, 2 * kPi);
    fillVertical(cr, c - 10.5 * kPt, c + 10.5 * kPt, shade(face, 10), shade(face, -6));
    pictogram(cr, badges::icon(mode), c, c - 1 * kPt, 12 * kPt, ink, unlocked ? 1.0 : 0.8);
    // Tier pips: one to five dots under the pictogram.
    const double pip = 1.3 * kPt;
    const double step = 3.6 * kPt;
    // Centres the row for odd and even tiers alike: tier 3 puts dots at -3.6, 0 and 3.6 points
    // from the middle, tier 2 at -1.8 and 1.8. Tier 0 would draw none.
    const double first = c - (tier - 1) * step / 2;
    for (int i = 0; i < tier; ++i) {
        cairo_arc(cr, first + i * step, c + 7 * kPt, pip, 0, 2 * kPi);
        setColour(cr, ink);
        cairo_fill(cr);
    }
    if (!unlocked) {
        lock(cr, c + 10 * kPt, c + 10 * kPt, 16 * kPt, palette::kDisabled.lip, palette::kText);
    }
    return canvas;
}

Canvas rankDisc(int place) {
    Canvas canvas = square(28);
    cairo_t* cr = canvas.cr();
    const double c = 14 * kPt;
    // Any other place, 0 or below included, gets the plain ring.
    if (place >= 1 && place <= 3) {
        const Rgb metal = place == 1 ? kGold : place == 2 ? kSilver : kBronze;
        cairo_arc(cr, c, c + kPt, 12 * kPt, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
        cairo_arc(cr, c, c, 12 * kPt, 0, 2 * kPi);
        fillVertical(cr, c - 12 * kPt, c + 12 * kPt, shade(metal, 8), shade(metal, -10));
        cairo_arc(cr, c, c, 11 * kPt, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_set_line_width(cr, kPt);
        cairo_stroke(cr);
    } else {
        cairo_arc(cr, c, c, 11 * kPt, 0, 2 * kPi);
        setColour(cr, palette::kWell);
        cairo_fill_preserve(cr);
        setColour(cr, palette::kBarEdge);
        cairo_set_line_width(cr, 1.5 * kPt);
        cairo_stroke(cr);
    }
    return canvas;
}

Canvas row(bool newest) {
    Canvas canvas = square(24);
    cairo_t* cr = canvas.cr();
    // The corners end 8.5 points in, within the nine-slice inset of 10, so stretching a row does
    // not distort them.
    roundedRect(cr, 0.5 * kPt, 0.5 * kPt, 23 * kPt, 23 * kPt, 8 * kPt);
    setColour(cr, newest ? kNewestRow : palette::kTray, newest ? 1.0 : 0.92);
    cairo_fill_preserve(cr);
    setColour(cr, newest ? kGold : palette::kBarEdge, newest ? 0.9 : 0.5);
    cairo_set_line_width(cr, (newest ? 1.5 : 1.0) * kPt);
    cairo_stroke(cr);
    return canvas;
}

Canvas progress(bool fill) {
    Canvas canvas(static_cast<int>(12 * kPt), static_cast<int>(6 * kPt));
    cairo_t* cr = canvas.cr();
    // A radius of half the height makes both ends half circles.
    roundedRect(cr, 0, 0, 12 * kPt, 6 * kPt, 3 * kPt);
    if (fill) {
        fillVertical(cr, 0, 6 * kPt, palette::kAmber.top, palette::kAmber.bottom);
    } else {
        setColour(cr, palette::kWell);
        cairo_fill(cr);
    }
    return canvas;
}

Canvas toast() {
    Canvas canvas(static_cast<int>(44 * kPt), static_cast<int>(36 * kPt));
    cairo_t* cr = canvas.cr();
    // Radius 17.5 is half the height of 35, so the ends are round and only 18 to 26 points across
    // is straight: the 8-point strip that the nine-slice stretches.
    roundedRect(cr, 0.5 * kPt, 0.5 * kPt, 43 * kPt, 35 * kPt, 17.5 * kPt);
    setColour(cr, palette::kTray, 0.92);
    cairo_fill_preserve(cr);
    setColour(cr, palette::kBarEdge);
    cairo_set_line_width(cr, kPt);
    cairo_stroke(cr);
    return canvas;
}

Canvas check() {
    Canvas canvas = square(20);
    // The faint black copy lies half a point lower and goes first, as a shadow under the gold one.
    pictogram(canvas.cr(), Icon::Check, 10 * kPt, 10.5 * kPt, 16 * kPt, {0, 0, 0}, 0.3);
    pictogram(canvas.cr(), Icon::Check, 10 * kPt, 10 * kPt, 16 * kPt, kGold);
    return canvas;
}

Canvas padlock() {
    Canvas canvas = square(20);
    // Centred at 9 and not 10 points down, since the lock reaches further below its centre than
    // above it.
    lock(canvas.cr(), 10 * kPt, 9 * kPt, 18 * kPt, palette::kDisabled.top, palette::kTextSecondary);
    return canvas;
}

}  // namespace assetgen::service
