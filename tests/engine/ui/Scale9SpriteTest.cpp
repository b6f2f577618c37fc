/*
 * Checks how a nine-slice sprite cuts its picture into corners, edges and centre and fits them to
 * a size. The table test compares the slice list with rectangles worked out by hand and expects
 * one quad for each listed slice. Source rectangles are in picture pixels with y growing
 * downwards; destinations are in points with y growing upwards, so the top row of the picture has
 * the largest y.
 */
#include <vector>

#include "engine/ui/Scale9Sprite.h"
#include "support/WidgetFixture.h"

namespace {

using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;

class Scale9SpriteTest : public sorvel::test::WidgetFixture {};

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
    struct Case {
        const char* what;
        // An empty rectangle asks for the default thirds. Otherwise it marks the stretching
        // centre: (4, 2, 20, 26) in 30 x 30 leaves 4 on the left, 30 - 24 = 6 on the right and 2
        // above and below.
        Rect capInsets;
        // At 100 x 40 the middle takes 100 - 20 = 80 by 40 - 20 = 20. At 10 x 10 the caps would
        // need 20, so they shrink to 5 each and the empty middle slices are left out, leaving
        // four.
        Size size;
        std::vector<Scale9Sprite::Slice> slices;  // top row first, as in the picture
    };
    // A 30 x 30 picture; the default centre is its middle third.
    const Case cases[] = {
        {"stretched",
         Rect(),
         Size(100, 40),
         {{Rect(0, 0, 10, 10), Rect(0, 30, 10, 10)},
          {Rect(10, 0, 10, 10), Rect(10, 30, 80, 10)},
          {Rect(20, 0, 10, 10), Rect(90, 30, 10, 10)},
          {Rect(0, 10, 10, 10), Rect(0, 10, 10, 20)},
          {Rect(10, 10, 10, 10), Rect(10, 10, 80, 20)},
          {Rect(20, 10, 10, 10), Rect(90, 10, 10, 20)},
          {Rect(0, 20, 10, 10), Rect(0, 0, 10, 10)},
          {Rect(10, 20, 10, 10), Rect(10, 0, 80, 10)},
          {Rect(20, 20, 10, 10), Rect(90, 0, 10, 10)}}},
        {"smaller than the caps",
         Rect(),
         Size(10, 10),
         {{Rect(0, 0, 10, 10), Rect(0, 5, 5, 5)},
          {Rect(20, 0, 10, 10), Rect(5, 5, 5, 5)},
          {Rect(0, 20, 10, 10), Rect(0, 0, 5, 5)},
          {Rect(20, 20, 10, 10), Rect(5, 0, 5, 5)}}},
        {"uneven insets",
         Rect(4, 2, 20, 26),
         Size(40, 30),
         {{Rect(0, 0, 4, 2), Rect(0, 28, 4, 2)},
          {Rect(4, 0, 20, 2), Rect(4, 28, 30, 2)},
          {Rect(24, 0, 6, 2), Rect(34, 28, 6, 2)},
          {Rect(0, 2, 4, 26), Rect(0, 2, 4, 26)},
          {Rect(4, 2, 20, 26), Rect(4, 2, 30, 26)},
          {Rect(24, 2, 6, 26), Rect(34, 2, 6, 26)},
          {Rect(0, 28, 4, 2), Rect(0, 0, 4, 2)},
          {Rect(4, 28, 20, 2), Rect(4, 0, 30, 2)},
          {Rect(24, 28, 6, 2), Rect(34, 0, 6, 2)}}},
    };
    writeImage("button.png", 30, 30);
    for (const Case& c : cases) {
        Scale9Sprite* sprite = Scale9Sprite::create("button.png", c.capInsets);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
        sprite->setPreferredSize(c.size);
        const auto slices = sprite->getSlices();
        // Stops here on a mismatch, because the loop uses one index for both lists.
        ASSERT_EQ(slices.size(), c.slices.size()) << c.what;
        for (std::size_t i = 0; i < slices.size(); ++i) {
            EXPECT_EQ(slices[i].source, c.slices[i].source) << c.what << " " << i;
            EXPECT_EQ(slices[i].destination, c.slices[i].destination) << c.what << " " << i;
        }
        std::vector<engine::Quad> quads;
        sprite->visit(quads, engine::AffineTransform::identity());
        EXPECT_EQ(quads.size(), c.slices.size());
    }
}

TEST_F(Scale9SpriteTest, SizesFollowTheContentScaleAndMissingPicturesYieldNull) {
    director()->setContentScaleFactor(2.0f);
    Scale9Sprite* sprite = Scale9Sprite::create(writeImage("slot.png", 60, 30));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getOriginalSize(), Size(30, 15));
    // The thirds of 30 x 15 points are 10 wide and 5 high, so slice 1, the top edge, is 90 - 20 =
    // 70 wide at y = 15 - 5 = 10.
    sprite->setPreferredSize(Size(90, 15));
    // Caps of 10 points are 20 pixels of the picture.
    EXPECT_EQ(sprite->getSlices()[1].source, Rect(20, 0, 20, 10));
    EXPECT_EQ(sprite->getSlices()[1].destination, Rect(10, 10, 70, 5));

    // A failed load leaves the old picture in place, while the create functions return null.
    EXPECT_FALSE(sprite->setTexture("nothing.png"));
    EXPECT_EQ(sprite->getTexture()->getPath(), resources.file("slot.png"));
    EXPECT_EQ(Scale9Sprite::create("nothing.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
}

}  // namespace
