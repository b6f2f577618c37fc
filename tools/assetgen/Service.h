#pragma once

#include "Badges.h"
#include "Canvas.h"

// The keyboard focus ring and the pieces of the leaderboards and achievements screens: medals,
// rank discs, list rows, progress bars and the toast that tells of an unlock.
namespace assetgen::service {

// focus_ring.png: a 3-point amber outline with a dark line inside it, nine-slice (36 x 36
// points, insets 16), drawn 6 points outside the control it surrounds.
Canvas focusRing();

// medal_<mode>_<tier>.png (tier 1 to 5) and the _locked look: 40 x 40 points. Unlocked: the mode's
// colour and pictogram in a laurel, tier pips below. Locked: the same in the disabled colours
// under a padlock, so the two differ without colour.
Canvas medal(badges::Mode mode, int tier, bool unlocked);

// rank_1..3.png gold, silver, bronze discs; rank_n.png a plain ring: 28 x 28 points.
Canvas rankDisc(int place);

// row.png and row_new.png (the newest entry): nine-slice list rows, 24 x 24 points, insets 10.
Canvas row(bool newest);

// progress_track.png and progress_fill.png: nine-slice capsules 12 x 6 points, insets [3, 1, 6, 4].
Canvas progress(bool fill);

// toast.png: the dark pill of a short message, nine-slice 44 x 36 points, insets [18, 12, 8, 12].
Canvas toast();

// icon_check.png and icon_lock.png: 20-point marks for the achievement rows and the toast.
Canvas check();
Canvas padlock();

}  // namespace assetgen::service
