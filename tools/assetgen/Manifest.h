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
// Where the translations (gettext PO files) are, for the pictures with words; set before the
// first manifest(). Without it only the English pictures are made.
void setLocaleFolder(const std::string& folder);

}  // namespace assetgen
