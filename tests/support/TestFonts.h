#pragma once

#include "engine/io/FileUtils.h"

namespace sorvel::test {

// The TrueType font the tests measure text with (Debian's fonts-dejavu-core, which ./run
// installs); suites that need it skip when it is missing.
inline constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline bool hasDejaVu() {
    return engine::FileUtils::getInstance()->isFileExist(kDejaVu);
}

}  // namespace sorvel::test
