/*
 * Draws buttons, switches and save slots, mostly by laying a pictogram over a shared button face.
 * The face function paints outline, lip and face for nineSlice, icon, roundItem and slot, while
 * toggle, gameService, glyph and emptySlot build their own shapes. A pressed face slides down over
 * its lip, and faceCentre repeats that offset so that pictograms move with it; the two must change
 * together. Functions that return a Canvas create it themselves and keep no state between calls.
 */
#include "Buttons.h"

#include <algorithm>
#include <numbers>

namespace assetgen::buttons {
namespace {

using palette::kPt;
constexpr double kPi = std::numbers::pi;
constexpr double kLip = 3 * kPt;
// Must stay below kLip, or a pressed face would cover the lip. On a button 96 pixels high the lip
// ends at 95, the face at 90 when normal and at 94 when pressed.
constexpr double kSink = 2 * kPt;

// Darkens the face by 8 in L* and leaves the lip as it was, so the lip still contrasts with the
// sunken face.
palette::Tone pressedTone(const palette::Tone& tone) {
    return {shade(tone.top, -8), shade(tone.bottom, -8), tone.lip};
}

// Where the face's centre sits for a button of this height and state.
double faceCentre(double y, double height, State state) {
    // Same top as in face. For a height of 64 pixels the centre is 29, or 33 when pressed.
    const double top = y + (state == State::Pressed ? kSink : 0);
    return top + (height - kLip) / 2;
}

}  // namespace

void face(cairo_t* cr, double x, double y, double width, double height, double radius,
          const palette::Tone& tone, State state) {
    // Disabled replaces the caller's tone altogether, lip included, so disabled buttons look alike
    // whatever their tone.
    const palette::Tone& used = state == State::Disabled ? palette::kDisabled : tone;
    const palette::Tone look = state == State::Pressed ? pressedTone(used) : used;
    const double faceHeight = height - kLip;
    const double top = y + (state == State::Pressed ? kSink : 0);

    // Outline around face and lip together, then the lip, then the face on it.
    roundedRect(cr, x + 0.5, y + 0.5, width - 1, height - 1, radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.30);
    cairo_set_line_width(cr, 1 * kPt);
    cairo_stroke(cr);
    // The lip starts 6 pixels down, hidden behind the face. Even a pressed face begins at 5, so
    // the lip never shows above it.
    roundedRect(cr, x + 1, y + kLip, width - 2, height - kLip - 1, radius - 1);
    setColour(cr, look.lip);
    cairo_fill(cr);
    roundedRect(cr, x + 1, top + 1, width - 2, faceHeight - 1, radius - 1);
    // A disabled face is one flat colour, and the early return also skips the highlight.
    if (state == State::Disabled) {
        setColour(cr, look.top);
        cairo_fill(cr);
        return;
    }
    fillVertical(cr, top, top + faceHeight, look.top, look.bottom);
    // A thin light line inside the top edge.
    cairo_save(cr);
    // The clip is the face itself. The save and restore around it matter, because callers go on to
    // draw pictograms with the same context.
    roundedRect(cr, x + 1, top + 1, width - 2, faceHeight - 1, radius - 1);
    cairo_clip(cr);
    // As tall as the face but starting lower, so its bottom stroke lies outside the clip and the
    // light line runs along the top and sides without closing at the bottom.
    roundedRect(cr, x + 1 + 0.5 * kPt, top + 1 + 0.5 * kPt, width - 2 - kPt, faceHeight,
                radius - 2);
    cairo_set_source_rgba(cr, 1, 1, 1, state == State::Pressed ? 0.15 : 0.35);
    cairo_set_line_width(cr, 1 * kPt);
    cairo_stroke(cr);
    cairo_restore(cr);
}

Canvas nineSlice(const palette::Tone& tone, State state) {
    Canvas canvas(96, 96);
    // Corners of 24 pixels fit inside the 32-pixel insets, so stretching the middle leaves them
    // undistorted.
    face(canvas.cr(), 0, 0, 96, 96, 12 * kPt, tone, state);
    return canvas;
}

Canvas icon(const palette::Tone& tone, Icon picture, State state, double widthPt, double heightPt,
            double iconPt) {
    const int width = static_cast<int>(widthPt * kPt);
    const int height = static_cast<int>(heightPt * kPt);
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // Low buttons become capsules: at 20 points high the radius is 10 points instead of 12.
    const double radius = std::min(12 * kPt, height / 2.0);
    face(cr, 0, 0, width, height, radius, tone, state);
    const double cy = faceCentre(0, height, state);
    // The amber tone is recognised by its lip alone, so another tone with an equal lip would get
    // the same ink. The test reads the caller's tone, so a disabled amber button keeps its ink and
    // is merely fainter.
    const Rgb ink = tone.lip == palette::kAmber.lip ? palette::kTextOnAmber : palette::kText;
    // The shadow goes first, one point lower, so that the picture covers most of it.
    pictogram(cr, picture, width / 2.0, cy + kPt, iconPt * kPt, {0, 0, 0}, 0.18);
    pictogram(cr, picture, width / 2.0, cy, iconPt * kPt, ink,
              state == State::Disabled ? 0.45 : 1.0);
    return canvas;
}

Canvas roundItem(Icon picture, State state) {
    const double side = 32 * kPt;
    Canvas canvas(static_cast<int>(side), static_cast<int>(side));
    cairo_t* cr = canvas.cr();
    // The face is lower than it is wide because of the lip, so roundedRect trims its radius: 62 by
    // 57 pixels gives 28.5, a slightly flattened circle.
    face(cr, 0, 0, side, side, side / 2, palette::kPeriwinkle, state);
    const double cy = faceCentre(0, side, state);
    pictogram(cr, picture, side / 2, cy, 17 * kPt, palette::kText,
              state == State::Disabled ? 0.45 : 1.0);
    return canvas;
}

Canvas glyph(Icon picture, const Rgb& ink) {
    const double side = 20 * kPt;
    Canvas canvas(static_cast<int>(side), static_cast<int>(side));
    cairo_t* cr = canvas.cr();
    // Shadow and picture move half a point down and up, which keeps the pair centred as a whole.
    pictogram(cr, picture, side / 2, side / 2 + 0.5 * kPt, side - 2 * kPt, {0, 0, 0}, 0.18);
    pictogram(cr, picture, side / 2, side / 2 - 0.5 * kPt, side - 2 * kPt, ink);
    return canvas;
}

Canvas toggle(bool on, bool pressed, bool linked, bool faded) {
    const double width = 64 * kPt;
    const double height = 34 * kPt;
    Canvas canvas(static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = canvas.cr();
    // Everything is drawn into a temporary layer so that fading applies once to the finished
    // switch. Fading each shape separately would let the track show through the knob.
    cairo_push_group(cr);
    const double inset = 2 * kPt;
    // 15 points: the radius of the track's round ends and also the knob centre's distance from the
    // inner end.
    const double radius = height / 2 - inset;
    roundedRect(cr, inset, inset, width - 2 * inset, height - 2 * inset, radius);
    const Rgb track = on ? palette::kSwitchOn : palette::kDisabled.top;
    setColour(cr, pressed ? shade(track, -10) : track);
    cairo_fill_preserve(cr);
    cairo_pattern_t* depth = cairo_pattern_create_linear(0, inset, 0, height - inset);
    cairo_pattern_add_color_stop_rgba(depth, 0, 0, 0, 0, 0.25);
    cairo_pattern_add_color_stop_rgba(depth, 0.4, 0, 0, 0, 0);
    cairo_set_source(cr, depth);
    cairo_fill(cr);
    cairo_pattern_destroy(depth);

    // The mark on the free side of the track: "I" when on, "O" when off (or a link).
    const double knobRadius = (pressed ? 16.5 : 15) * kPt;
    // In points, the knob sits at 47 when on and 17 when off.
    const double knobX = on ? width - inset - radius : inset + radius;
    // The mark sits at 21 when on and 43 when off. The "O" reaches 6.25 points from its centre, so
    // it starts at 36.75, clear of a pressed knob ending near 33.7.
    const double markX = on ? inset + radius + 4 * kPt : width - inset - radius - 4 * kPt;
    if (linked) {
        pictogram(cr, on ? Icon::Link : Icon::BrokenLink, markX, height / 2, 18 * kPt,
                  palette::kText);
    } else if (on) {
        roundedRect(cr, markX - 1.25 * kPt, height / 2 - 6 * kPt, 2.5 * kPt, 12 * kPt, kPt);
        setColour(cr, palette::kText);
        cairo_fill(cr);
    } else {
        cairo_arc(cr, markX, height / 2, 5 * kPt, 0, 2 * kPi);
        setColour(cr, palette::kTextSecondary);
        cairo_set_line_width(cr, 2.5 * kPt);
        cairo_stroke(cr);
    }

    cairo_save(cr);
    cairo_translate(cr, knobX, height / 2);
    // Scaling after the translation stretches the knob about its own centre. Pressed, it reaches
    // 14.5 * 1.15, about 16.7 points, so at 47 it still ends inside the 64-point canvas.
    cairo_scale(cr, pressed ? 1.15 : 1.0, 1.0);
    // The knob's shadow, 1.5 points lower, must come before the knob that covers it.
    cairo_arc(cr, 0, 1.5 * kPt, knobRadius - 2 * kPt, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, knobRadius - 2 * kPt, 0, 2 * kPi);
    cairo_pattern_t* knob = cairo_pattern_create_linear(0, -knobRadius, 0, knobRadius);
    addStop(knob, 0, palette::kText);
    addStop(knob, 1, shade(palette::kText, -10));
    cairo_set_source(cr, knob);
    cairo_fill(cr);
    cairo_pattern_destroy(knob);
    cairo_restore(cr);
    // Ends the layer begun above and makes it the source; the two calls must stay paired.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, faded ? 0.45 : 1.0);
    return canvas;
}

Canvas gameService() {
    const double side = 32 * kPt;
    Canvas canvas(static_cast<int>(side), static_cast<int>(side));
    cairo_t* cr = canvas.cr();
    // One pixel short of the canvas edge, which leaves room for the smoothed rim.
    cairo_arc(cr, side / 2, side / 2, side / 2 - 1, 0, 2 * kPi);
    setColour(cr, palette::kText);
    cairo_fill(cr);
    pictogram(cr, Icon::Gamepad, side / 2, side / 2, 22 * kPt, palette::kSwitchOn);
    return canvas;
}

Canvas slot() {
    const double width = 176 * kPt;
    const double height = 52 * kPt;
    Canvas canvas(static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = canvas.cr();
    // A plain face: the game writes the date and a line of details on it.
    face(cr, 0, 0, width, height, 12 * kPt, palette::kPeriwinkle, State::Normal);
    return canvas;
}

Canvas emptySlot() {
    const double width = 176 * kPt;
    const double height = 52 * kPt;
    Canvas canvas(static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = canvas.cr();
    // The one-point inset keeps the outer half of the dashed stroke on the canvas.
    roundedRect(cr, kPt, kPt, width - 2 * kPt, height - 2 * kPt, 12 * kPt);
    setColour(cr, palette::kEmptySlot);
    cairo_fill_preserve(cr);
    const double dashes[] = {4 * kPt, 3 * kPt};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 1 * kPt);
    setColour(cr, palette::kEmptySlotLine);
    cairo_stroke(cr);
    // Dashes are context state, so this returns later strokes on the canvas to solid lines.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The game writes "Empty" on it.
    return canvas;
}

}  // namespace assetgen::buttons
