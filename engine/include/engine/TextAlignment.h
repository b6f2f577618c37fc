#pragma once

namespace engine {

// Where the lines of a multi-line text sit within the width of the longest line.
enum class TextHAlignment { Left, Center, Right };

}  // namespace engine
