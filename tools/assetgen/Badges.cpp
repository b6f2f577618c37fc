/*
 * Draws the mode pictures (a square badge, a wide pill and a menu card) and the new-best ribbon
 * with cairo. A mode is looked up in one table for its words, colour and pictogram; the shared
 * tile is painted first, then the pictogram and any text on top. Text goes through fitFont before
 * its path is made, because that call leaves the font selected. Sizes are given in points and
 * multiplied by kPt, and the canvas is returned by value.
 */
#include "Badges.h"

#include <cctype>
#include <string>

#include "Palette.h"
#include "Pictograms.h"
#include "Type.h"

namespace assetgen::badges {
namespace {

using palette::kPt;

struct Look {
    const char* word;
    const char* title;
    Rgb colour;
    Icon icon;
};

// The enum value is the row number, so the rows must stay in the order of Mode. The table is
// static, which keeps the references and pointers handed out by colour(), word() and title()
// valid.
const Look& look(Mode mode) {
    static const Look kLooks[] = {
        {"move", "MOVES", hex(0x1FA99A), Icon::Moves},
        {"time", "TIME", hex(0xF0795B), Icon::Stopwatch},
        {"action", "ACTION", hex(0xF5B335), Icon::Lightning},
        {"endless", "ENDLESS", hex(0x8E6BE8), Icon::Infinity},
    };
    return kLooks[static_cast<int>(mode)];
}

// A glossy rounded tile in the mode's colour.
void tile(cairo_t* cr, double x, double y, double width, double height, double radius,
          const Rgb& colour) {
    // The shadow is the same shape one point lower and is painted first, so callers must leave at
    // least a point free below the tile.
    roundedRect(cr, x, y + kPt, width, height, radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    roundedRect(cr, x, y, width, height, radius);
    fillVertical(cr, y, y + height, shade(colour, 8), shade(colour, -8));
    // The line is one point wide and centred on its path. Moving the path in by half a point keeps
    // it inside the tile, and the radius shrinks equally so the corners stay parallel.
    roundedRect(cr, x + 0.5 * kPt, y + 0.5 * kPt, width - kPt, height - kPt, radius - 0.5 * kPt);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 1 * kPt);
    cairo_stroke(cr);
}

// Warm white on the tile, but dark on amber, where white would not read.
Rgb ink(Mode mode) {
    return mode == Mode::Action ? palette::kTextOnAmber : palette::kText;
}

}  // namespace

const char* word(Mode mode) {
    return look(mode).word;
}

const Rgb& colour(Mode mode) {
    return look(mode).colour;
}

Icon icon(Mode mode) {
    return look(mode).icon;
}

Canvas badge(Mode mode) {
    const double side = 40 * kPt;
    Canvas canvas(static_cast<int>(side), static_cast<int>(side));
    cairo_t* cr = canvas.cr();
    // A point is left free at the left, top and right and two at the bottom, for the shadow. The
    // tile runs from 1 to 38 points, so its middle is at 19.5, which is why the pictogram sits
    // half a point above the canvas centre.
    tile(cr, kPt, kPt, side - 2 * kPt, side - 3 * kPt, 10 * kPt, look(mode).colour);
    pictogram(cr, look(mode).icon, side / 2, side / 2 - 0.5 * kPt, 24 * kPt, ink(mode));
    return canvas;
}

const char* title(Mode mode) {
    return look(mode).title;
}

namespace {

// Sets the bold face at size, or smaller when text would be wider than room.
void fitFont(cairo_t* cr, const std::string& text, double size, double room) {
    // The font must be selected before measuring. Width grows in proportion to size, so one
    // correction is enough: 105 points of text at size 17 in a room of 84 becomes 17 * 84 / 105 =
    // 13.6. Text that fits keeps its size.
    selectFont(cr, Weight::Bold, size);
    const double advance = textAdvance(cr, text);
    if (advance > room) {
        selectFont(cr, Weight::Bold, size * room / advance);
    }
}

}  // namespace

Canvas pill(Mode mode, const std::string& name) {
    const std::string shown = name.empty() ? look(mode).title : name;
    const double width = 132 * kPt;
    const double height = 40 * kPt;
    Canvas canvas(static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = canvas.cr();
    // A radius of half the tile's height turns both ends into half circles.
    tile(cr, kPt, kPt, width - 2 * kPt, height - 3 * kPt, (height - 3 * kPt) / 2,
         look(mode).colour);
    pictogram(cr, look(mode).icon, 22 * kPt, height / 2 - 0.5 * kPt, 22 * kPt, ink(mode));
    // The word sits right of the pictogram, shrunk when it would not fit.
    const double left = 40 * kPt;
    // This leaves 132 - 8 - 40 = 84 points, with the word centred at 82.
    const double room = width - 8 * kPt - left;
    fitFont(cr, shown, 17 * kPt, room);
    centredTextPath(cr, shown, left + room / 2, height / 2 - 0.5 * kPt);
    setColour(cr, ink(mode));
    cairo_fill(cr);
    return canvas;
}

Canvas card(Mode mode, int state, const std::string& name) {
    const std::string shown = name.empty() ? look(mode).title : name;
    const double width = 70 * kPt;
    const double height = 76 * kPt;
    Canvas canvas(static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = canvas.cr();
    // State 2 moves the face down two points and state 3 moves it up two; another value draws the
    // card at rest.
    const bool chosen = state == 3;
    const double sink = state == 2 ? 2 * kPt : 0;
    const double lift = chosen ? -2 * kPt : 0;
    // In points the face starts at 3 at rest, 5 pressed and 1 chosen. The lip behind it starts at
    // 6 and follows only the lift, so pressing brings the face down onto a lip that stays put.
    const double top = 3 * kPt + sink + lift;
    const double cardHeight = height - 8 * kPt;
    // Card body: periwinkle plate with a lip.
    roundedRect(cr, 3 * kPt, 3 * kPt + 3 * kPt + lift, width - 6 * kPt, cardHeight, 12 * kPt);
    setColour(cr, palette::kPeriwinkle.lip);
    cairo_fill(cr);
    // The pressed face is a point shorter, so two points of lip still show below it instead of
    // three.
    roundedRect(cr, 3 * kPt, top, width - 6 * kPt, cardHeight - (sink > 0 ? 1 * kPt : 0), 12 * kPt);
    const palette::Tone& plate = palette::kPeriwinkle;
    fillVertical(cr, top, top + cardHeight, state == 2 ? shade(plate.top, -8) : plate.top,
                 state == 2 ? shade(plate.bottom, -8) : plate.bottom);
    if (chosen) {
        // The amber outline runs one point outside the face, with a radius one point larger to
        // stay parallel to it.
        roundedRect(cr, 2 * kPt, top - kPt, width - 4 * kPt, cardHeight + 2 * kPt, 13 * kPt);
        setColour(cr, palette::kAmber.bottom);
        cairo_set_line_width(cr, 2.5 * kPt);
        cairo_stroke(cr);
    }
    const double badgeSide = 34 * kPt;
    const double badgeX = (width - badgeSide) / 2;
    // Badge and text are placed from the top of the face, so they move with it when it sinks or
    // lifts.
    const double badgeY = top + 6 * kPt;
    tile(cr, badgeX, badgeY, badgeSide, badgeSide, 9 * kPt, look(mode).colour);
    pictogram(cr, look(mode).icon, width / 2, badgeY + badgeSide / 2, 21 * kPt, ink(mode));
    fitFont(cr, shown, 11 * kPt, width - 8 * kPt);
    centredTextPath(cr, shown, width / 2, badgeY + badgeSide + 11 * kPt);
    setColour(cr, chosen ? palette::kAmber.top : palette::kText);
    cairo_fill(cr);
    return canvas;
}

Canvas newBest(const std::string& words) {
    const std::string shown = words.empty() ? std::string("NEW BEST") : words;
    const double width = 108 * kPt;
    const double height = 40 * kPt;
    Canvas canvas(static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = canvas.cr();
    const double notch = 10 * kPt;
    const double y0 = 5 * kPt;
    const double y1 = height - 7 * kPt;
    // Ribbon with notched tails, its folds a shade darker.
    auto band = [&](double dy) {
        // The points run round the ribbon, and the middle point of each end lies ten points
        // inwards, which cuts the notch. dy shifts the whole outline.
        cairo_move_to(cr, 0, y0 + dy);
        cairo_line_to(cr, width, y0 + dy);
        cairo_line_to(cr, width - notch, (y0 + y1) / 2 + dy);
        cairo_line_to(cr, width, y1 + dy);
        cairo_line_to(cr, 0, y1 + dy);
        cairo_line_to(cr, notch, (y0 + y1) / 2 + dy);
        cairo_close_path(cr);
    };
    // The lower copy is filled first; the ribbon painted over it leaves two points showing as its
    // edge.
    band(2 * kPt);
    setColour(cr, palette::kAmber.lip);
    cairo_fill(cr);
    band(0);
    fillVertical(cr, y0, y1, palette::kAmber.top, palette::kAmber.bottom);
    // The text keeps clear of both notches and two points more on each side: 108 - 20 - 4 = 84.
    fitFont(cr, shown, 15 * kPt, width - 2 * notch - 4 * kPt);
    centredTextPath(cr, shown, width / 2, (y0 + y1) / 2);
    setColour(cr, palette::kTextOnAmber);
    cairo_fill(cr);
    return canvas;
}

}  // namespace assetgen::badges
