#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

// One generated file: its path below the resource root and how to make its bytes.
struct Resource {
    std::string path;
    std::function<Bytes()> make;
};

// Everything the generator writes, in the order it writes it. To add a picture, draw it in its
// family's file and add a row here.
const std::vector<Resource>& manifest();

}  // namespace assetgen
