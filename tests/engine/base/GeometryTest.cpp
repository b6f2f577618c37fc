/*
 * Checks rectangle and affine transform arithmetic on small values that can be worked out by hand.
 * The tests share no state; exact comparison is used where the numbers are whole, and a tolerance
 * where rotation or inversion brings in rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/base/Geometry.h"

namespace {

using engine::AffineTransform;
using engine::Point;
using engine::Rect;

TEST(Rect, ContainsItsEdgesAndCornersButNothingBeyond) {
    // The arguments are x, y, width and height, so the far corner is (100, 110), and it counts as
    // inside.
    const Rect board(10, 20, 90, 90);
    struct Case {
        Point point;
        bool inside;
    };
    const Case cases[] = {
        {{55, 65}, true},      {{10, 20}, true},       {{100, 110}, true},   {{10, 110}, true},
        {{100, 65}, true},     {{55, 20}, true},       {{9.99f, 65}, false}, {{100.01f, 65}, false},
        {{55, 19.99f}, false}, {{55, 110.01f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.containsPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
    // A rectangle without area still holds its one point.
    EXPECT_TRUE(Rect(3, 4, 0, 0).containsPoint({3, 4}));
}

TEST(AffineTransform, ThenAppliesTheFirstTransformFirstAndInvertedUndoesIt) {
    const AffineTransform scale = AffineTransform::scaling(2, 3);
    const AffineTransform move = AffineTransform::translation(5, -1);
    // Scaling first gives (2, 3), then moving gives (7, 2). In the other order (1, 1) moves to (6,
    // 0) and scales to (12, 0).
    EXPECT_EQ(scale.then(move).apply({1, 1}), Point(7, 2));
    EXPECT_EQ(move.then(scale).apply({1, 1}), Point(12, 0));
    const AffineTransform turn = AffineTransform::rotation(std::numbers::pi_v<float> / 2);
    const Point turned = turn.apply({1, 0});
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);

    const AffineTransform all = scale.then(turn).then(move);
    const Point back = all.inverted().apply(all.apply({4, -7}));
    EXPECT_NEAR(back.x, 4, 1e-5);
    EXPECT_NEAR(back.y, -7, 1e-5);
}

TEST(AffineTransform, ARectangleMapsToTheBoxAroundItsCorners) {
    // The corners (1, 1) and (4, 3) map to (8, 1) and (2, 3). The negative scale swaps left and
    // right, so the result must be rebuilt from the smallest x, 2, with a positive width of 6.
    const Rect box = AffineTransform::scaling(-2, 1)
                         .then(AffineTransform::translation(10, 0))
                         .apply(Rect(1, 1, 3, 2));
    EXPECT_EQ(box, Rect(2, 1, 6, 2));
}

}  // namespace
