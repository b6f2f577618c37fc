#pragma once

#include <cmath>

namespace engine {

// Where the lines of a multi-line text sit within the width of the longest line.
enum class TextHAlignment { Left, Center, Right };

// How far a line of lineWidth moves right within boxWidth; whole pixels, so glyphs stay sharp.
inline float alignmentShift(TextHAlignment alignment, float boxWidth, float lineWidth) {
    switch (alignment) {
        case TextHAlignment::Center:
            return std::round((boxWidth - lineWidth) / 2.0f);
        case TextHAlignment::Right:
            return boxWidth - lineWidth;
        case TextHAlignment::Left:
            break;
    }
    return 0.0f;
}

}  // namespace engine
