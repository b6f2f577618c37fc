#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// The contents of one generated file.
using Bytes = std::vector<std::uint8_t>;

}  // namespace assetgen
