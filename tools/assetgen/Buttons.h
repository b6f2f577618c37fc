#pragma once

#include "Canvas.h"
#include "Palette.h"
#include "Pictograms.h"

// The one button style (a rounded face on a lip) and everything built from it: nine-slice
// backgrounds, icon buttons, the menu's round items, the settings switches and the save slots.
namespace assetgen::buttons {

enum class State { Normal, Pressed, Disabled };

// The button drawn into the rectangle, lip included (its bottom 3 points).
void face(cairo_t* cr, double x, double y, double width, double height, double radius,
          const palette::Tone& tone, State state);

Canvas nineSlice(const palette::Tone& tone, State state);  // 96 x 96, insets 32
// A button of the given size in points with a pictogram of iconPt points on its face.
Canvas icon(const palette::Tone& tone, Icon picture, State state, double widthPt, double heightPt,
            double iconPt);
Canvas roundItem(Icon picture, State state);  // item_*_1 / _2
// icon_*.png: a 20-point pictogram for a text button, with a soft shadow.
Canvas glyph(Icon picture, const Rgb& ink);
// settings_on/off_1/2 (pressed for _2); linked adds the chain link, faded the _3 look.
Canvas toggle(bool on, bool pressed, bool linked = false, bool faded = false);
Canvas gameService();  // settings_google_play.png
Canvas slot();         // button_slot.png
Canvas emptySlot();    // button_empty.png

}  // namespace assetgen::buttons
