#include <gtest/gtest.h>

#include <array>

#include "common/TextureCorners.h"

namespace sorvel::test {
namespace {

using engine::Point;
using engine::Quad;
using engine::Rect;

// Where a quad's corners (bottom-left, bottom-right, top-right, top-left of the picture) lie in a
// 64 x 64 texture, in texture pixels.
std::array<Point, 4> cornersInPixels(const Rect& stored, bool rotated) {
    Quad quad;
    quad.textureRect = stored;
    quad.textureRotated = rotated;
    std::array<Point, 4> corners = engine::textureCorners(quad, 64, 64);
    for (Point& corner : corners) {
        corner = Point(corner.x * 64, corner.y * 64);
    }
    return corners;
}

TEST(TextureCorners, AnUprightFrameMapsItsRectangle) {
    // A 20 x 10 picture at (4, 8): y grows downwards in the texture, upwards on the quad.
    EXPECT_EQ(cornersInPixels(Rect(4, 8, 20, 10), false),
              (std::array{Point(4, 18), Point(24, 18), Point(24, 8), Point(4, 8)}));
}

TEST(TextureCorners, ARotatedFrameMapsTheQuarterTurnedArea) {
    // The same 20 x 10 picture stored turned a quarter clockwise: a 10 x 20 area at (4, 8) whose
    // right column, read downwards, is the picture's top row.
    EXPECT_EQ(cornersInPixels(Rect(4, 8, 20, 10), true),
              (std::array{Point(4, 8), Point(4, 28), Point(14, 28), Point(14, 8)}));
}

}  // namespace
}  // namespace sorvel::test
