#pragma once

#include <string>

#include "Canvas.h"

// What stands behind and around the screens' content: backgrounds, bars, cards and titles.
namespace assetgen::screens {

// 640 x 1138: the dusk gradient with soft discs placed by seed, so each screen has its own sky.
Canvas background(unsigned seed);
Canvas awning();                        // awning.png, the game screen's top bar
Canvas topBar();                        // bar_top.png, a dialog's title bar
Canvas bottomBar();                     // bar_bottom.png
Canvas card();                          // card.png, nine-slice 96 x 96, insets 32
Canvas adsBackground();                 // ads_background.png, nine-slice strip behind the banner
Canvas title(const std::string& text);  // *_title.png, 210 x 44 pt

}  // namespace assetgen::screens
