#pragma once

#include "Canvas.h"

// The browser game's app icons: the logo's ball on the evening sky, square.
namespace assetgen::webicons {

// `size` pixels a side. A maskable icon keeps the ball inside the middle 80 % circle that any
// launcher's mask leaves whole.
Canvas icon(int size, bool maskable);

}  // namespace assetgen::webicons
