#pragma once

#include "Bytes.h"

namespace assetgen {

// The same PNG with its image data deflated at zlib's strongest level (the writers use the
// default level); the pixels, the filters and every other chunk stay as they are. A file that is
// not a well-formed PNG comes back unchanged.
Bytes deflateHarder(const Bytes& png);

}  // namespace assetgen
