#pragma once

#include <string>

namespace assetgen {

// Writes one PNG showing every picture of a generated resource tree with its name: the ball
// sheet at full size first, then every other image scaled into a grid. False on failure.
bool writeContactSheet(const std::string& resourceRoot, const std::string& output);

}  // namespace assetgen
