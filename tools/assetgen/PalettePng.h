#pragma once

#include "Bytes.h"
#include "Canvas.h"

namespace assetgen {

// The picture as an indexed PNG of at most 256 colours (alpha included), chosen by median cut:
// about a third of the bytes of the full-colour file, for the pictures every language repeats.
// Equal pixels give equal bytes.
Bytes palettePng(const Canvas& canvas);

}  // namespace assetgen
