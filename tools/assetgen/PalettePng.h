#pragma once

#include <cstddef>

#include "Bytes.h"
#include "Canvas.h"

namespace assetgen {

// The picture as an indexed PNG of at most `most` colours (alpha included, 256 at most),
// chosen by median cut: a third of the bytes of the full-colour file or less, for the pictures
// that weigh most in the browser's download. Equal pixels give equal bytes. With `dither` the
// palette is refined toward the colours' crowds and each pixel's error carried to its neighbours,
// for smooth shading in one hue (a ball sheet's page); transparent pixels stay transparent.
Bytes palettePng(const Canvas& canvas, std::size_t most, bool dither = false);

// What lettering over a gradient with soft edges needs.
inline constexpr std::size_t kLetteringColours = 96;

}  // namespace assetgen
