#pragma once

#include <cstddef>

#include "Bytes.h"
#include "Canvas.h"

namespace assetgen {

// The picture as an indexed PNG of at most `most` colours (alpha included, 256 at most),
// chosen by median cut: a third of the bytes of the full-colour file or less, for the pictures
// that weigh most in the browser's download. Equal pixels give equal bytes.
Bytes palettePng(const Canvas& canvas, std::size_t most);

// What lettering over a gradient with soft edges needs.
inline constexpr std::size_t kLetteringColours = 96;

}  // namespace assetgen
