/*
 * Draws the icons as cairo paths in a box from -1 to 1, with y pointing down. pictogram() maps
 * that box to the wanted place and size, sets the colour and opens a group; draw() then builds the
 * chosen shape from paths and the small helpers. Filling and stroking both empty the current path,
 * so a shape can be painted in several steps with different widths. The finished group is laid
 * onto the target once, with the requested opacity.
 */
#include "Pictograms.h"

#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr double kPi = std::numbers::pi;

// All shapes live in a box from -1 to 1; strokes are given in those units.
void stroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A filled triangle pointing along angle, its tip size ahead of (x, y) and its base 0.6 * size
// behind. It adds to the current path and fills it, so a line before it must already be stroked.
// Moving and turning the axes is undone at the end.
void arrowHead(cairo_t* cr, double x, double y, double angle, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, size, 0);
    cairo_line_to(cr, -0.6 * size, -0.8 * size);
    cairo_line_to(cr, -0.6 * size, 0.8 * size);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A circular arrow from start to end angle (radians, clockwise on screen) ending in a head.
void circularArrow(cairo_t* cr, double radius, double start, double end, double width) {
    // Without this, cairo_arc would draw a line from a leftover current point to the start of the
    // arc.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, radius, start, end);
    stroke(cr, width);
    // On a circle run clockwise the direction of travel is a quarter turn ahead of the radius,
    // hence end + kPi / 2.
    arrowHead(cr, radius * std::cos(end), radius * std::sin(end), end + kPi / 2, 0.32);
}

// A round head over a half disc for the shoulders. With scale 1 the circle ends at -0.05 and the
// shoulders start at 0, leaving a narrow gap. Sizes and heights follow scale, but x does not.
void head(cairo_t* cr, double x, double scale) {
    cairo_arc(cr, x, -0.35 * scale, 0.3 * scale, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, 0.55 * scale, 0.55 * scale, kPi, 2 * kPi);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Expects an empty path and the transform and colour set by pictogram(). Each case ends by
// painting what it built, so no path is left over.
void draw(cairo_t* cr, Icon icon) {
    switch (icon) {
        case Icon::Play:
            cairo_move_to(cr, -0.45, -0.7);
            cairo_line_to(cr, 0.75, 0);
            cairo_line_to(cr, -0.45, 0.7);
            cairo_close_path(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, 0.2);
            // The path is kept for the stroke, which rounds the corners and makes the triangle
            // larger by half the line width, 0.1, on each side.
            cairo_fill_preserve(cr);
            cairo_stroke(cr);
            break;
        case Icon::Load:
            for (int i = 0; i < 3; ++i) {
                // Tops at -0.62, -0.14 and 0.34 with a height of 0.3 leave gaps of 0.18.
                roundedRect(cr, -0.7, -0.62 + i * 0.48, 1.4, 0.3, 0.12);
            }
            cairo_fill(cr);
            break;
        case Icon::Undo:
            cairo_new_path(cr);
            // Decreasing angles run counter-clockwise on screen: from the bottom over the right
            // side and the top to the upper left.
            cairo_arc_negative(cr, 0.05, 0.1, 0.55, 0.45 * kPi, -0.75 * kPi);
            stroke(cr, 0.2);
            // The head sits where the arc ends and repeats its centre, radius and end angle, so
            // they must change together. The quarter turn is subtracted here, because the arc runs
            // against the clock.
            arrowHead(cr, 0.05 + 0.55 * std::cos(-0.75 * kPi), 0.1 + 0.55 * std::sin(-0.75 * kPi),
                      -0.75 * kPi - kPi / 2, 0.34);
            break;
        case Icon::Pause:
            roundedRect(cr, -0.5, -0.65, 0.34, 1.3, 0.1);
            roundedRect(cr, 0.16, -0.65, 0.34, 1.3, 0.1);
            cairo_fill(cr);
            break;
        case Icon::Flag:
            cairo_move_to(cr, -0.6, -0.8);
            cairo_line_to(cr, -0.6, 0.85);
            stroke(cr, 0.16);
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 4; ++column) {
                    // Squares with an even sum of row and column are filled, which makes the
                    // chequered pattern.
                    if ((row + column) % 2 == 0) {
                        cairo_rectangle(cr, -0.52 + column * 0.32, -0.78 + row * 0.3, 0.32, 0.3);
                    }
                }
            }
            cairo_fill(cr);
            // The frame matches the grid exactly: four columns of 0.32 are 1.28 and three rows of
            // 0.3 are 0.9.
            cairo_rectangle(cr, -0.52, -0.78, 1.28, 0.9);
            stroke(cr, 0.08);
            break;
        case Icon::Back:
            // The shaft stops at -0.35, so its round cap reaches -0.46 and stays behind the tip at
            // -0.55.
            cairo_move_to(cr, 0.65, 0);
            cairo_line_to(cr, -0.35, 0);
            stroke(cr, 0.22);
            cairo_move_to(cr, -0.05, -0.45);
            cairo_line_to(cr, -0.55, 0);
            cairo_line_to(cr, -0.05, 0.45);
            stroke(cr, 0.22);
            break;
        case Icon::Bin:
            roundedRect(cr, -0.45, -0.45, 0.9, 1.2, 0.12);
            stroke(cr, 0.16);
            cairo_move_to(cr, -0.65, -0.55);
            cairo_line_to(cr, 0.65, -0.55);
            stroke(cr, 0.16);
            cairo_move_to(cr, -0.18, -0.75);
            cairo_line_to(cr, 0.18, -0.75);
            stroke(cr, 0.16);
            // Both ribs are collected into one path and stroked once, thinner than the outline.
            for (double x : {-0.17, 0.17}) {
                cairo_move_to(cr, x, -0.2);
                cairo_line_to(cr, x, 0.45);
            }
            stroke(cr, 0.1);
            break;
        case Icon::Dots:
            for (double x : {-0.55, 0.0, 0.55}) {
                // Starts a separate figure; otherwise a line would join each circle to the one
                // before and be filled too.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, 0, 0.17, 0, 2 * kPi);
            }
            cairo_fill(cr);
            break;
        case Icon::Cog:
            // Sixteen steps alternate between radius 0.8 and 0.6, giving eight teeth. Each step is
            // a flat piece from 0.12 before its angle to about 0.12 after it (kPi / 8 - 0.27), and
            // the slope to the next step fills the rest. The first cairo_line_to acts as a move,
            // because the path is empty.
            for (int i = 0; i < 16; ++i) {
                const double angle = i * kPi / 8;
                const double radius = i % 2 == 0 ? 0.8 : 0.6;
                const double next = angle + kPi / 8;
                cairo_line_to(cr, radius * std::cos(angle - 0.12), radius * std::sin(angle - 0.12));
                cairo_line_to(cr, radius * std::cos(next - 0.27), radius * std::sin(next - 0.27));
            }
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 0, 0, 0.25, 2 * kPi, 0);
            // Under the even-odd rule the inner circle is a hole: a point within it lies inside
            // two outlines.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        case Icon::Podium:
            // The three blocks have different tops but share a bottom edge at 0.7, with gaps of
            // 0.05 between them.
            cairo_rectangle(cr, -0.25, -0.4, 0.5, 1.1);
            cairo_rectangle(cr, -0.8, -0.05, 0.5, 0.75);
            cairo_rectangle(cr, 0.3, 0.2, 0.5, 0.5);
            cairo_fill(cr);
            break;
        case Icon::Cup:
            cairo_move_to(cr, -0.5, -0.7);
            cairo_line_to(cr, 0.5, -0.7);
            cairo_curve_to(cr, 0.5, 0.0, 0.3, 0.2, 0, 0.2);
            cairo_curve_to(cr, -0.3, 0.2, -0.5, 0.0, -0.5, -0.7);
            cairo_fill(cr);
            // The stem starts at 0.15, inside the bowl that ends at 0.2, so the two join without a
            // seam.
            cairo_rectangle(cr, -0.09, 0.15, 0.18, 0.35);
            cairo_rectangle(cr, -0.4, 0.5, 0.8, 0.2);
            cairo_fill(cr);
            cairo_arc(cr, -0.5, -0.4, 0.22, 0.5 * kPi, 1.5 * kPi);
            stroke(cr, 0.1);
            // Mirrors the left handle: the angles fall from the bottom through the right side to
            // the top, where the left one rises through the left side.
            cairo_arc_negative(cr, 0.5, -0.4, 0.22, 0.5 * kPi, -0.5 * kPi);
            stroke(cr, 0.1);
            break;
        case Icon::Star:
            // Ten points, 36 degrees apart, alternate between tip and notch, starting at the top.
            // The shift of 0.05 centres the star better, since its lower tips reach about 0.69
            // below its middle but the upper one 0.85 above it.
            for (int i = 0; i < 10; ++i) {
                const double radius = i % 2 == 0 ? 0.85 : 0.38;
                const double angle = -kPi / 2 + i * kPi / 5;
                cairo_line_to(cr, radius * std::cos(angle), radius * std::sin(angle) + 0.05);
            }
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Icon::Heads:
            // The shoulders overlap slightly around x = 0; within the group they merge into one
            // shape.
            head(cr, -0.35, 0.75);
            head(cr, 0.4, 0.85);
            break;
        case Icon::Moves:
            cairo_new_path(cr);
            // A ball hopping from the first cell to the last.
            cairo_arc(cr, 0, 0.42, 0.6, 1.02 * kPi, 1.86 * kPi);
            stroke(cr, 0.17);
            // At 1.86 * kPi the head lands near (0.54, 0.16) and points down toward the last dot.
            arrowHead(cr, 0.6 * std::cos(1.86 * kPi), 0.42 + 0.6 * std::sin(1.86 * kPi),
                      1.86 * kPi + kPi / 2, 0.3);
            for (double x : {-0.6, 0.0, 0.6}) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, 0.72, 0.14, 0, 2 * kPi);
            }
            cairo_fill(cr);
            break;
        case Icon::Stopwatch:
            // The dial sits 0.12 below the middle to make room for the button on top, which ends
            // at -0.65, just above the ring's outer edge at -0.58.
            cairo_arc(cr, 0, 0.12, 0.62, 0, 2 * kPi);
            stroke(cr, 0.16);
            cairo_move_to(cr, 0, 0.12);
            cairo_line_to(cr, 0.25, -0.18);
            stroke(cr, 0.14);
            roundedRect(cr, -0.18, -0.85, 0.36, 0.2, 0.05);
            cairo_fill(cr);
            cairo_move_to(cr, 0.48, -0.45);
            cairo_line_to(cr, 0.62, -0.6);
            stroke(cr, 0.14);
            break;
        case Icon::Lightning:
            cairo_move_to(cr, 0.2, -0.85);
            cairo_line_to(cr, -0.45, 0.1);
            cairo_line_to(cr, -0.02, 0.1);
            cairo_line_to(cr, -0.2, 0.85);
            cairo_line_to(cr, 0.45, -0.15);
            cairo_line_to(cr, 0.02, -0.15);
            cairo_close_path(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, 0.08);
            // Filled and then stroked along the same path, here thinly, so the points are rounded
            // but grow by just 0.04.
            cairo_fill_preserve(cr);
            cairo_stroke(cr);
            break;
        case Icon::Infinity:
            // One line through the centre twice. The control points next to the centre lie
            // opposite each other, such as (0.3, 0.45) and (-0.3, -0.45), so the line crosses
            // there without a kink.
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 0.3, -0.45, 0.8, -0.45, 0.8, 0);
            cairo_curve_to(cr, 0.8, 0.45, 0.3, 0.45, 0, 0);
            cairo_curve_to(cr, -0.3, -0.45, -0.8, -0.45, -0.8, 0);
            cairo_curve_to(cr, -0.8, 0.45, -0.3, 0.45, 0, 0);
            stroke(cr, 0.17);
            break;
        case Icon::Link:
        case Icon::BrokenLink: {
            // Whole, the two halves run from -0.85 to 0.1 and from -0.1 to 0.85, overlapping by
            // 0.2. The gap pushes them apart, so that one ends at -0.06 and the other starts at
            // 0.06.
            const double gap = icon == Icon::BrokenLink ? 0.16 : 0;
            cairo_save(cr);
            // Tilts the chain so that it rises to the right. The turn is undone before the short
            // break marks, whose coordinates are for upright axes.
            cairo_rotate(cr, -kPi / 4);
            roundedRect(cr, -0.85 - gap, -0.25, 0.95, 0.5, 0.25);
            stroke(cr, 0.15);
            roundedRect(cr, -0.1 + gap, -0.25, 0.95, 0.5, 0.25);
            stroke(cr, 0.15);
            cairo_restore(cr);
            if (icon == Icon::BrokenLink) {
                cairo_move_to(cr, -0.15, -0.75);
                cairo_line_to(cr, -0.05, -0.5);
                cairo_move_to(cr, 0.15, 0.75);
                cairo_line_to(cr, 0.05, 0.5);
                stroke(cr, 0.1);
            }
            break;
        }
        case Icon::Gamepad:
            roundedRect(cr, -0.8, -0.38, 1.6, 0.8, 0.38);
            cairo_fill(cr);
            // Erases the filled pad wherever the next shapes fall, whatever the source colour is.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            // Two crossing bars form the direction pad. Both run the same way round, so under the
            // winding rule their shared middle is cut as well.
            cairo_rectangle(cr, -0.55, -0.06, 0.36, 0.12);
            cairo_rectangle(cr, -0.43, -0.18, 0.12, 0.36);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.35, -0.1, 0.08, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.52, 0.08, 0.08, 0, 2 * kPi);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            break;
        case Icon::Share:
            for (const auto& [x, y] : {std::pair{0.45, -0.5}, {-0.45, 0.0}, {0.45, 0.5}}) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, 0.2, 0, 2 * kPi);
            }
            cairo_fill(cr);
            // The line runs through the centres of the three dots above; move them together.
            cairo_move_to(cr, 0.45, -0.5);
            cairo_line_to(cr, -0.45, 0);
            cairo_line_to(cr, 0.45, 0.5);
            stroke(cr, 0.12);
            break;
        case Icon::Reset:
            // The arc covers 1.7 * kPi and leaves its opening centred at the top.
            circularArrow(cr, 0.55, -0.35 * kPi, 1.35 * kPi, 0.17);
            break;
        case Icon::Replay:
            // An equally long arc, turned so that it opens at the bottom, around a small play
            // triangle.
            circularArrow(cr, 0.55, 0.75 * kPi, 2.45 * kPi, 0.17);
            cairo_move_to(cr, -0.12, -0.22);
            cairo_line_to(cr, 0.24, 0);
            cairo_line_to(cr, -0.12, 0.22);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Icon::Check:
            cairo_move_to(cr, -0.6, 0.05);
            cairo_line_to(cr, -0.15, 0.5);
            cairo_line_to(cr, 0.65, -0.45);
            stroke(cr, 0.24);
            break;
        case Icon::Save:
            cairo_move_to(cr, 0, -0.75);
            cairo_line_to(cr, 0, 0.2);
            stroke(cr, 0.2);
            cairo_move_to(cr, -0.4, -0.15);
            cairo_line_to(cr, 0, 0.25);
            cairo_line_to(cr, 0.4, -0.15);
            stroke(cr, 0.2);
            // The tray is open at the top and drawn thinner than the arrow above it.
            cairo_move_to(cr, -0.7, 0.45);
            cairo_line_to(cr, -0.7, 0.7);
            cairo_line_to(cr, 0.7, 0.7);
            cairo_line_to(cr, 0.7, 0.45);
            stroke(cr, 0.16);
            break;
        case Icon::Home:
            cairo_move_to(cr, -0.8, -0.05);
            cairo_line_to(cr, 0, -0.8);
            cairo_line_to(cr, 0.8, -0.05);
            stroke(cr, 0.16);
            // The outline goes around the doorway as a notch from the bottom edge, so the door
            // stays open without a second figure or a special fill rule.
            cairo_move_to(cr, -0.55, -0.2);
            cairo_line_to(cr, -0.55, 0.75);
            cairo_line_to(cr, -0.15, 0.75);
            cairo_line_to(cr, -0.15, 0.3);
            cairo_line_to(cr, 0.15, 0.3);
            cairo_line_to(cr, 0.15, 0.75);
            cairo_line_to(cr, 0.55, 0.75);
            cairo_line_to(cr, 0.55, -0.2);
            cairo_line_to(cr, 0, -0.68);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Icon::Bag:
            roundedRect(cr, -0.6, -0.3, 1.2, 1.05, 0.15);
            cairo_fill(cr);
            // The upper half of a circle whose ends rest on the top edge of the bag at -0.3.
            cairo_arc(cr, 0, -0.3, 0.3, kPi, 2 * kPi);
            stroke(cr, 0.13);
            break;
        case Icon::Bubble:
            roundedRect(cr, -0.75, -0.6, 1.5, 1.0, 0.35);
            cairo_fill(cr);
            // The tail starts at 0.3, above the bubble's lower edge at 0.4, so the overlap hides
            // the join.
            cairo_move_to(cr, -0.35, 0.3);
            cairo_line_to(cr, -0.5, 0.75);
            cairo_line_to(cr, 0.05, 0.35);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Icon::Bulb:
            // The glass round over a narrowing neck, the screw base below, a short ray each side.
            cairo_new_path(cr);
            // Runs clockwise over the top and leaves the bottom open. The next line leads from its
            // right end to the neck, and closing the path draws the matching left side.
            cairo_arc(cr, 0, -0.25, 0.52, 0.78 * kPi, 2.22 * kPi);
            cairo_line_to(cr, 0.2, 0.42);
            cairo_line_to(cr, -0.2, 0.42);
            cairo_close_path(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            stroke(cr, 0.15);
            cairo_move_to(cr, -0.22, 0.62);
            cairo_line_to(cr, 0.22, 0.62);
            cairo_move_to(cr, -0.12, 0.82);
            cairo_line_to(cr, 0.12, 0.82);
            stroke(cr, 0.13);
            cairo_move_to(cr, -0.1, -0.42);
            cairo_curve_to(cr, -0.02, -0.5, 0.1, -0.45, 0.16, -0.35);
            stroke(cr, 0.1);
            // The sign mirrors one ray to the other side.
            for (const double side : {-1.0, 1.0}) {
                cairo_move_to(cr, side * 0.72, -0.62);
                cairo_line_to(cr, side * 0.9, -0.76);
            }
            stroke(cr, 0.12);
            break;
        case Icon::Calendar:
            // A page with its binding rings and a grid of days, one of them marked.
            roundedRect(cr, -0.72, -0.6, 1.44, 1.38, 0.16);
            stroke(cr, 0.14);
            // The solid band covers the top of the page, level with the outline's upper edge.
            cairo_rectangle(cr, -0.72, -0.6, 1.44, 0.38);
            cairo_fill(cr);
            for (const double x : {-0.36, 0.36}) {
                // The rings start above the page, at -0.86, and run down into the band.
                cairo_move_to(cr, x, -0.86);
                cairo_line_to(cr, x, -0.42);
                stroke(cr, 0.16);
            }
            for (int row = 0; row < 2; ++row) {
                for (int column = 0; column < 3; ++column) {
                    const double x = -0.46 + column * 0.34;
                    const double y = 0.0 + row * 0.34;
                    // The last day gets a circle instead of a square; its radius of 0.17 makes it
                    // larger than the 0.22 by 0.2 squares.
                    if (row == 1 && column == 2) {
                        cairo_new_sub_path(cr);
                        cairo_arc(cr, x + 0.12, y + 0.1, 0.17, 0, 2 * kPi);
                    } else {
                        cairo_rectangle(cr, x, y, 0.22, 0.2);
                    }
                }
            }
            cairo_fill(cr);
            break;
    }
}

}  // namespace

// The centre is (cx, cy) and size the full width of the box, hence the division by two below. At
// (100, 60) with size 48 the corner (1, 1) lands on (124, 84). Strokes near the edge may reach a
// little beyond the box.
void pictogram(cairo_t* cr, Icon icon, double cx, double cy, double size, const Rgb& colour,
               double alpha) {
    // Drawn in a group so overlapping strokes share one opacity and the game pad's holes cut
    // only the pad.
    cairo_save(cr);
    // A leftover path would become part of the icon. cairo_save does not keep the path, so the
    // caller's current path is lost.
    cairo_new_path(cr);
    cairo_push_group(cr);
    // Moved before scaling, so that the centre is in the caller's units.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 2, size / 2);
    setColour(cr, colour);
    draw(cr, icon);
    // Ending the group also brings back the state from before it, including the transform, so the
    // result is painted at the caller's scale.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace assetgen
