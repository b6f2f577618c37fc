/*
 * Draws one frame of the title animation on a fresh canvas: letters first, then the ball in the
 * gap between them, the row of small balls, and last the light band. The frame number picks a
 * pose, which moves only the ball and the light. Frames 1 and 10 are at rest, so the sequence can
 * repeat without a jump; between them the ball hops, lands squashed, and the light crosses.
 */
#include "Logo.h"

#include <array>
#include <cmath>
#include <numbers>

#include "Balls.h"
#include "Palette.h"
#include "Type.h"

namespace assetgen::logo {
namespace {

using palette::kPt;
constexpr double kPi = std::numbers::pi;

constexpr int kWidth = 560;
constexpr int kHeight = 240;
constexpr double kBaseline = 152;
constexpr double kBallDiameter = 44 * kPt;
constexpr double kGap = 3 * kPt;

struct Pose {
    double hop = 0;  // points above the baseline
    double scaleX = 1;
    double scaleY = 1;
    double shine = -1;  // where the light band crosses, 0..1 of the width; < 0 none
};

// Numbers run from 1 to kFrames, like the file names, and are shifted to index the table. Empty
// rows take the defaults above.
Pose pose(int number) {
    static const std::array<Pose, kFrames> kPoses = {{
        {},
        {6, 1, 1, -1},
        {10, 1, 1, -1},
        {6, 1, 1, -1},
        {0, 1.08, 0.92, -1},
        {0, 1, 1, 0.20},
        {0, 1, 1, 0.45},
        {0, 1, 1, 0.70},
        {0, 1, 1, 0.95},
        {},
    }};
    return kPoses[static_cast<std::size_t>(number - 1)];
}

// The word's letters around the ball, as one path: "S" then the gap for the ball, then "rvel".
double wordPath(cairo_t* cr, double& ballX) {
    selectFont(cr, Weight::Bold, 64 * kPt);
    const double first = textAdvance(cr, "S");
    const double rest = textAdvance(cr, "rvel");
    const double total = first + kGap + kBallDiameter + kGap + rest;
    // Centres letters, gaps and ball as one row, so the ball's place follows from the measured
    // width of the "S".
    const double x = (kWidth - total) / 2;
    textPath(cr, "S", x, kBaseline);
    textPath(cr, "rvel", x + first + 2 * kGap + kBallDiameter, kBaseline);
    ballX = x + first + kGap + kBallDiameter / 2;
    return total;
}

}  // namespace

Canvas frame(int number) {
    const Pose p = pose(number);
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    double ballX = 0;

    // Laying the path is also what fills ballX, so the letters have to be drawn before anything
    // that uses the ball's position.
    letterWithShadow(
        cr, [&] { wordPath(cr, ballX); }, 3 * kPt, 8 * kPt, palette::kOutline, palette::kText);

    const double radius = kBallDiameter / 2;
    // At rest the ball's lowest point touches the baseline. Cairo's y grows downwards, so a hop is
    // subtracted.
    const double ballY = kBaseline - radius - p.hop * kPt;
    cairo_arc(cr, ballX, ballY + 2 * kPt, radius + 4 * kPt, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, ballX, ballY, radius + 4 * kPt, 0, 2 * kPi);
    setColour(cr, palette::kOutline);
    cairo_fill(cr);
    balls::draw(cr, 1, ballX, ballY, radius, {.scaleX = p.scaleX, .scaleY = p.scaleY});

    // The seven colours in a row under the word.
    const double small = 7 * kPt;
    const double step = 18 * kPt;
    for (int colour = 1; colour <= 7; ++colour) {
        // Colour 4 sits in the middle, and colour 1 three steps, or 54 points, to its left.
        const double x = kWidth / 2.0 + (colour - 4) * step;
        const double y = kBaseline + 27 * kPt;
        cairo_arc(cr, x, y + kPt, small + 1.5 * kPt, 0, 2 * kPi);
        setColour(cr, palette::kOutline, 0.9);
        cairo_fill(cr);
        balls::draw(cr, colour, x, y, small, {.symbol = false});
    }

    if (p.shine >= 0) {
        // A light band sweeps across, lighting only what is already drawn.
        cairo_save(cr);
        // The group keeps its own graphics state, so the shift and skew below are gone again when
        // the band is painted.
        cairo_push_group(cr);
        const double x = p.shine * kWidth;
        cairo_translate(cr, x, 0);
        cairo_matrix_t skew;
        // The skew moves x by tan(-20°) times y, about 87 pixels to the left at the bottom edge,
        // so the band leans.
        cairo_matrix_init(&skew, 1, 0, std::tan(-20 * kPi / 180), 1, 0, 0);
        cairo_transform(cr, &skew);
        // Starting one canvas height above the frame and ending one below keeps the band's ends
        // out of sight.
        cairo_rectangle(cr, -10 * kPt, -kHeight, 20 * kPt, 3 * kHeight);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.30);
        cairo_fill(cr);
        cairo_pattern_t* band = cairo_pop_group(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source(cr, band);
        cairo_paint(cr);
        // Popping the group handed over a reference; the context holds its own.
        cairo_pattern_destroy(band);
        cairo_restore(cr);
    }
    return canvas;
}

}  // namespace assetgen::logo
