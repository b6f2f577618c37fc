/*
 * Paints the seven coloured balls, their selection hop and their burst with cairo, and packs the
 * frames with a selection ring into one sprite sheet. draw() builds a ball from layers of shading,
 * and hop() sets it over a shadow for the still and selected frames. explosion() combines glow,
 * shards, rings and sparkles according to the frame number. sheet() calls these for each colour on
 * first use and keeps the result. Helpers that change cairo's transform save and restore it, so
 * the drawing order only decides what covers what.
 */
#include "Balls.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "Palette.h"

namespace assetgen::balls {
namespace {

using palette::Symbol;

constexpr double kPi = std::numbers::pi;
constexpr int kFrameSide = 72;
constexpr int kBurstSide = 128;
// Radius of a ball in the sheet, in pixels. Line widths in draw() are divided by it, so a ball
// drawn at another size keeps its proportions.
constexpr double kRadius = 28;
constexpr Rgb kWhite = {1, 1, 1};

// Adds the symbol's outline around the origin, in shares of the ball's radius r, and paints
// nothing. The caller moves the origin and chooses the fill, so the same outline can serve twice.
void symbolPath(cairo_t* cr, Symbol symbol, double r) {
    switch (symbol) {
        case Symbol::Triangle: {
            const double R = 0.60 * r;
            // Around its centroid the triangle reaches from -R to R / 2, so its middle is at -R /
            // 4. Moving it down by that much makes it reach equally far up and down, 0.75 R each
            // way.
            const double shift = R / 4;  // centres the ink, not the centroid
            for (int i = 0; i < 3; ++i) {
                const double angle = -kPi / 2 + i * 2 * kPi / 3;
                const double x = R * std::cos(angle);
                const double y = R * std::sin(angle) + shift;
                i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
            break;
        }
        case Symbol::Ring:
            cairo_arc(cr, 0, 0, 0.44 * r, 0, 2 * kPi);
            // Without a new sub-path cairo would join the two circles with a line. The inner one
            // runs the other way round, so under the default winding rule the middle stays open.
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 0, 0, 0.25 * r, 2 * kPi, 0);
            break;
        case Symbol::Star:
            for (int i = 0; i < 10; ++i) {
                // Even points are tips and odd ones inner corners, 36 degrees apart, beginning
                // with a tip straight up.
                const double radius = (i % 2 == 0 ? 0.52 : 0.24) * r;
                const double angle = -kPi / 2 + i * kPi / 5;
                const double x = radius * std::cos(angle);
                const double y = radius * std::sin(angle) + 0.03 * r;
                i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
            break;
        case Symbol::Square:
            roundedRect(cr, -0.37 * r, -0.37 * r, 0.74 * r, 0.74 * r, 0.08 * r);
            break;
        case Symbol::Cross: {
            const double arm = 0.46 * r;
            const double half = 0.14 * r;
            cairo_rectangle(cr, -arm, -half, 2 * arm, 2 * half);
            // The upright is two stubs that end at the bar, each 0.46 r - 0.14 r = 0.32 r long, so
            // the three rectangles meet without overlapping.
            cairo_rectangle(cr, -half, -arm, 2 * half, arm - half);
            cairo_rectangle(cr, -half, half, 2 * half, arm - half);
            break;
        }
        case Symbol::Dot:
            cairo_arc(cr, 0, 0, 0.31 * r, 0, 2 * kPi);
            break;
        case Symbol::Diamond:
            cairo_move_to(cr, 0, -0.52 * r);
            cairo_line_to(cr, 0.44 * r, 0);
            cairo_line_to(cr, 0, 0.52 * r);
            cairo_line_to(cr, -0.44 * r, 0);
            cairo_close_path(cr);
            break;
    }
}

void shadow(cairo_t* cr, double cx, double groundY, double scale, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, groundY);
    // The unit circle and its fade are both drawn under this scale, which turns them into the same
    // flat ellipse of 22 by 5 pixels.
    cairo_scale(cr, 22 * scale, 5 * scale);
    cairo_pattern_t* fade = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0.35 * alpha);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
}

// A four-pointed glint.
void sparkle(cairo_t* cr, double x, double y, double size, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    for (int i = 0; i < 8; ++i) {
        // Long and short radii take turns every 45 degrees, so the four tips point along the axes.
        const double radius = i % 2 == 0 ? size : 0.22 * size;
        const double angle = i * kPi / 4;
        const double px = radius * std::cos(angle);
        const double py = radius * std::sin(angle);
        i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void ring(cairo_t* cr, double cx, double cy, double radius, double width, const Rgb& colour,
          double alpha) {
    // Drops a path left from earlier drawing, which cairo_arc would otherwise join to the circle
    // with a line.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_set_line_width(cr, width);
    setColour(cr, colour, alpha);
    cairo_stroke(cr);
}

// Eight wedges flying outwards, tips first.
void shards(cairo_t* cr, int colour, double cx, double cy, double distance, double size,
            double turn) {
    const Rgb base = palette::ball(colour).body;
    const Rgb light = shade(base, 16, 0.8);
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The order matters: after the turn, the shift by distance runs along the shard's own
        // axis, away from the centre. Scaling comes last, so size changes the shard but not how
        // far out it is.
        cairo_rotate(cr, turn + i * kPi / 4);
        cairo_translate(cr, distance, 0);
        cairo_scale(cr, size, size);
        cairo_move_to(cr, 0.38 * kRadius, 0);
        cairo_line_to(cr, -0.22 * kRadius, -0.20 * kRadius);
        cairo_line_to(cr, -0.22 * kRadius, 0.20 * kRadius);
        cairo_close_path(cr);
        // The gradient is set in the shard's own coordinates, so the light end stays at the tip in
        // all eight directions.
        cairo_pattern_t* fill = cairo_pattern_create_linear(-0.22 * kRadius, 0, 0.38 * kRadius, 0);
        addStop(fill, 0, base);
        addStop(fill, 1, light);
        cairo_set_source(cr, fill);
        cairo_fill(cr);
        cairo_pattern_destroy(fill);
        cairo_restore(cr);
    }
}

// The flash at the heart of a burst: white fading out through the ball's colour.
void glow(cairo_t* cr, double cx, double cy, double radius, const Rgb& colour, double alpha) {
    cairo_pattern_t* flash = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    addStop(flash, 0, kWhite, alpha);
    addStop(flash, 0.5, mix(colour, kWhite, 0.6), alpha * 0.6);
    // The last stop keeps the colour and drops only the opacity to 0, so the flash ends without a
    // visible edge.
    addStop(flash, 1, colour, 0);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_set_source(cr, flash);
    cairo_fill(cr);
    cairo_pattern_destroy(flash);
}

}  // namespace

// Paints from back to front: body, symbol, dark rim, light along the lower edge, gloss and a small
// highlight. The look can stretch the ball, mix it with white or leave out the symbol. (cx, cy) is
// the centre of the unscaled ball.
void draw(cairo_t* cr, int colour, double cx, double cy, double r, const Look& look) {
    const palette::Ball& ball = palette::ball(colour);
    const Rgb base = mix(ball.body, kWhite, look.whiten);
    const Rgb light = shade(base, 16, 0.8);
    const Rgb dark = shade(base, -24, 0.9);

    cairo_save(cr);
    // Scaling happens around the lowest point, not the centre, so a squashed ball stays on the
    // ground. With r = 28 and scaleY = 0.92 the bottom remains at cy + 28, while the top comes
    // down by 56 * 0.08, about 4.5 pixels.
    cairo_translate(cr, cx, cy + r);
    cairo_scale(cr, look.scaleX, look.scaleY);
    cairo_translate(cr, 0, -r);

    // The inner circle lies up and to the left, so the light seems to come from there.
    cairo_pattern_t* body = cairo_pattern_create_radial(-0.30 * r, -0.38 * r, 0.1 * r, 0, 0, r);
    addStop(body, 0, light);
    addStop(body, 0.55, base);
    addStop(body, 1, dark);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    if (look.symbol) {
        const double lift = r / kRadius;  // one pixel at the sheet's size
        cairo_save(cr);
        // A lighter copy goes slightly lower and the symbol then covers most of it. What remains
        // is a thin bright edge below, as if the symbol were pressed into the ball.
        cairo_translate(cr, 0, lift);
        symbolPath(cr, ball.symbol, r);
        setColour(cr, shade(base, 14), 0.9);
        cairo_fill(cr);
        cairo_restore(cr);
        symbolPath(cr, ball.symbol, r);
        setColour(cr, mix(ball.symbolTone, kWhite, look.whiten));
        cairo_fill(cr);
    }

    // Clear up to 80 percent of the radius, then darkening to the edge. It goes over the symbol as
    // well, so the symbol curves away with the ball.
    cairo_pattern_t* rim = cairo_pattern_create_radial(0, 0, 0.80 * r, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(rim, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(rim, 1, 0, 0, 0, 0.30);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);

    // Cairo's y axis points down, so these angles follow the lower edge. Half a line width is
    // taken off the radius to keep the stroke inside the ball.
    cairo_arc(cr, 0, 0, r - 0.5 * r / kRadius, 0.18 * kPi, 0.82 * kPi);
    cairo_set_line_width(cr, r / kRadius);
    setColour(cr, light, 0.40);
    cairo_stroke(cr);

    cairo_save(cr);
    cairo_translate(cr, -0.30 * r, -0.48 * r);
    cairo_rotate(cr, -25 * kPi / 180);
    // The gloss is a unit circle made into a tilted ellipse. Its gradient goes from -1 to 1 in the
    // same space and so fades along the tilt.
    cairo_scale(cr, 0.46 * r, 0.28 * r);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, -1, 0, 1);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);

    cairo_arc(cr, -0.42 * r, -0.52 * r, 0.07 * r, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);

    cairo_restore(cr);
}

namespace {

// One ball on the 72-pixel canvas: lifted by lift pixels over its shadow, with an optional halo.
Canvas hop(int colour, double lift, double scaleX, double scaleY, double halo) {
    Canvas canvas(kFrameSide, kFrameSide);
    cairo_t* cr = canvas.cr();
    const double cx = kFrameSide / 2.0;
    const double rest = kFrameSide / 2.0 - 1;
    // The shadow stays on the ground while the ball rises, and gets smaller and fainter with
    // height: at a lift of 8 it has 0.85 of its size and 0.6 of its strength.
    shadow(cr, cx, rest + kRadius - 1, 1 - 0.15 * lift / 8, 1 - 0.4 * lift / 8);
    if (halo > 0) {
        // With radius 31 and width 2.5 the halo starts at 29.75, just outside the unscaled ball's
        // 28 pixels. It moves with the lift.
        ring(cr, cx, rest - lift, 31, 2.5, shade(palette::ball(colour).body, 16, 0.8), halo);
    }
    draw(cr, colour, cx, rest - lift, kRadius, {.scaleX = scaleX, .scaleY = scaleY});
    return canvas;
}

}  // namespace

Canvas still(int colour) {
    return hop(colour, 0, 1, 1, 0);
}

Canvas selected(int colour, int frame) {
    // The hop: lift in pixels, squash on take-off, stretch in the air, settle on landing.
    static constexpr std::array<double, 8> kLift = {0, 3, 6, 8, 6, 3, 1, 0};
    // The first and last frames are wide and low, the second is taller, and those between keep the
    // round shape.
    static constexpr std::array<double, 8> kScaleX = {1.06, 1, 1, 1, 1, 1, 1, 1.03};
    static constexpr std::array<double, 8> kScaleY = {0.92, 1.04, 1, 1, 1, 1, 1, 0.96};
    static constexpr std::array<double, 8> kHalo = {0.20, 0.28, 0.38, 0.45, 0.38, 0.28, 0.22, 0.20};
    // Frames count from 1 to 8 and the tables from 0; the number isn't checked. Frame 4 is the top
    // of the hop, with a lift of 8 and the strongest halo, 0.45.
    const auto i = static_cast<std::size_t>(frame - 1);
    return hop(colour, kLift[i], kScaleX[i], kScaleY[i], kHalo[i]);
}

Canvas explosion(int colour, int frame) {
    Canvas canvas(kBurstSide, kBurstSide);
    cairo_t* cr = canvas.cr();
    const double c = kBurstSide / 2.0;
    const double r = kRadius;
    const Rgb base = palette::ball(colour).body;
    // Frames run from 2 to 8. From 3 to 5 the shards go out from 1.2 r to 1.5 r and 1.9 r while
    // their size falls from 1.4 to 0.84, and the white ring widens and fades with them. The last
    // case also takes any number not listed.
    switch (frame) {
        case 2:
            // The burst begins with a ball a tenth larger, without its symbol and 40 percent of
            // the way to white.
            draw(cr, colour, c, c, 1.1 * r, {.symbol = false, .whiten = 0.4});
            break;
        case 3:
            glow(cr, c, c, 0.95 * r, base, 0.85);
            shards(cr, colour, c, c, 1.2 * r, 1.4, 0);
            ring(cr, c, c, 1.3 * r, 4, kWhite, 0.8);
            break;
        case 4:
            glow(cr, c, c, 0.7 * r, base, 0.35);
            shards(cr, colour, c, c, 1.5 * r, 1.2, 20 * kPi / 180);
            ring(cr, c, c, 1.7 * r, 3, kWhite, 0.5);
            for (int k = 0; k < 4; ++k) {
                // The sparkles stand on the diagonals, at 45, 135, 225 and 315 degrees.
                const double angle = kPi / 4 + k * kPi / 2;
                sparkle(cr, c + 1.25 * r * std::cos(angle), c + 1.25 * r * std::sin(angle), 8, 0.9);
            }
            break;
        case 5:
            shards(cr, colour, c, c, 1.9 * r, 0.84, 35 * kPi / 180);
            ring(cr, c, c, 2.0 * r, 2, kWhite, 0.2);
            break;
        case 6: {
            // What is left is a faint cloud in the ball's colour with eight small dots round it.
            cairo_pattern_t* puff = cairo_pattern_create_radial(c, c, 0, c, c, 1.9 * r);
            addStop(puff, 0, base, 0.15);
            addStop(puff, 1, base, 0);
            cairo_arc(cr, c, c, 1.9 * r, 0, 2 * kPi);
            cairo_set_source(cr, puff);
            cairo_fill(cr);
            cairo_pattern_destroy(puff);
            for (int k = 0; k < 8; ++k) {
                const double angle = 45 * kPi / 180 + k * kPi / 4;
                cairo_arc(cr, c + 2.2 * r * std::cos(angle), c + 2.2 * r * std::sin(angle), 2.5, 0,
                          2 * kPi);
                setColour(cr, shade(base, 16, 0.8), 0.5);
                cairo_fill(cr);
            }
            break;
        }
        case 7:
            sparkle(cr, c - 0.9 * r, c - 1.1 * r, 6, 0.3);
            sparkle(cr, c + 1.3 * r, c - 0.4 * r, 5, 0.3);
            sparkle(cr, c - 0.2 * r, c + 1.4 * r, 5, 0.3);
            break;
        default:
            sparkle(cr, c + 1.0 * r, c - 1.3 * r, 5, 0.08);
            sparkle(cr, c - 1.4 * r, c + 0.6 * r, 4, 0.08);
            break;
    }
    return canvas;
}

const SpriteSheet& sheet() {
    // The sheet is built on the first call and kept; later calls return the same object without
    // drawing again.
    static const SpriteSheet packed = [] {
        SpriteSheet sheet;
        char name[32];
        // A page for each colour's ball and another for its burst: each shading fits a palette
        // of its own whole.
        for (int colour = 1; colour <= 7; ++colour) {
            const int page = colour - 1;
            // Ball pages are 0 to 6 and burst pages 7 to 13: colour 3 has its ball on page 2 and
            // its burst on page 9.
            const int burst = 7 + colour - 1;
            std::snprintf(name, sizeof name, "ball_%d.png", colour);
            sheet.add(name, still(colour), page);
            for (int frame = 1; frame <= 8; ++frame) {
                std::snprintf(name, sizeof name, "sel_%d_%d.png", colour, frame);
                sheet.add(name, selected(colour, frame), page);
            }
            for (int frame = 2; frame <= 8; ++frame) {
                // Colour and frame stand side by side here, so colour 3, frame 2 is exp_32.png,
                // while the hop's frame is sel_3_2.png.
                std::snprintf(name, sizeof name, "exp_%d%d.png", colour, frame);
                sheet.add(name, explosion(colour, frame), burst);
            }
        }
        sheet.add("selection_ring.png", selectionRing());
        // Packing comes after the last picture has been added, so that all of them are laid out.
        sheet.pack(1600);
        return sheet;
    }();
    return packed;
}

Canvas selectionRing() {
    const double side = 36 * palette::kPt;
    Canvas canvas(static_cast<int>(side), static_cast<int>(side));
    cairo_t* cr = canvas.cr();
    const double radius = 15.6 * palette::kPt;
    const double quarter = std::numbers::pi / 2;
    // The round line ends reach into the gap. On the wider pass each takes 2.3 / 15.6, about 0.15
    // radians, so of the 0.32 only a narrow opening remains; a smaller gap or a thicker line would
    // close it.
    const double gap = 0.32;  // radians between the arcs
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The first pass draws the arcs wide and the second narrower on top, which leaves a border of
    // (4.6 - 2.8) / 2 = 0.9 points on each side. Swapping them would hide the inner line.
    for (int pass = 0; pass < 2; ++pass) {
        for (int arc = 0; arc < 4; ++arc) {
            // Gaps at the diagonals, so the arcs read as brackets top, bottom and sides.
            const double start = arc * quarter - std::numbers::pi / 4 + gap / 2;
            // Starts each arc afresh; otherwise cairo would draw a line across the gap from the
            // end of the one before.
            cairo_new_sub_path(cr);
            cairo_arc(cr, side / 2, side / 2, radius, start, start + quarter - gap);
        }
        if (pass == 0) {
            setColour(cr, palette::kSkyBottom, 0.9);
            cairo_set_line_width(cr, 4.6 * palette::kPt);
        } else {
            setColour(cr, palette::kText);
            cairo_set_line_width(cr, 2.8 * palette::kPt);
        }
        cairo_stroke(cr);
    }
    return canvas;
}

}  // namespace assetgen::balls
