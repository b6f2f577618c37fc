#pragma once

#include "Canvas.h"

// The animated title: "Sorvel" with a rose ball for its "o" and the seven colours beneath.
namespace assetgen::logo {

inline constexpr int kFrames = 10;

Canvas frame(int number);  // logo_1.png ... logo_10.png, 560 x 240

}  // namespace assetgen::logo
