#pragma once

#include <cstdio>
#include <string>

namespace desktop {

// `sorvel --verify FILE`: plays the replay headlessly and prints its mode, the score it reaches
// and whether it ended as recorded. 0 when the replay holds, 1 when it does not or cannot be
// read.
int verifyReplay(const std::string& path, std::FILE* out);

}  // namespace desktop
