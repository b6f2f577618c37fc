/*
 * Checks the size and the drawn rectangle of sprites made from a picture, a plain colour or a
 * frame of a sheet, and what happens when a picture is missing or an animation swaps frames.
 * Content sizes and quad rectangles are in points, texture rectangles in pixels, and the content
 * scale relates the two. Textures and frames live in shared caches under their names, so a test
 * registers frames before asking for them by name and empties the texture cache before reusing a
 * file name for another picture.
 */
#include <array>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/Sprite.h"
#include "support/WidgetFixture.h"

namespace {

using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

class SpriteTest : public sorvel::test::WidgetFixture {
  protected:
    // A 64 x 32 sheet with four 16 x 16 frames "f0.png" .. "f3.png" in its top row.
    std::vector<SpriteFrame*> addFrames() {
        engine::Texture* sheet =
            engine::TextureCache::getInstance()->addImage(writeImage("sheet.png", 64, 32));
        std::vector<SpriteFrame*> frames;
        for (int i = 0; i < 4; ++i) {
            // Frame i starts at x = 16 * i, so its index in the returned list, its name and its
            // place on the sheet agree.
            SpriteFrame* frame = SpriteFrame::create(sheet, Rect(16.0f * i, 0, 16, 16));
            SpriteFrameCache::getInstance()->addSpriteFrame(frame,
                                                            "f" + std::to_string(i) + ".png");
            frames.push_back(frame);
        }
        return frames;
    }

    static std::vector<engine::Quad> quadsOf(engine::Node* node) {
        std::vector<engine::Quad> quads;
        // The quad rectangle is measured from the node's own lower left corner, whatever its
        // anchor: sprites anchored at (0.5, 0.5) still give an origin of (0, 0).
        node->visit(quads, engine::AffineTransform::identity());
        return quads;
    }
};

TEST_F(SpriteTest, ContentSizeIsThePixelSizeOverTheContentScale) {
    struct Case {
        int width, height;
        float contentScale;
        Size expected;
    };
    const Case cases[] = {
        {64, 32, 1.0f, Size(64, 32)},
        {64, 32, 2.0f, Size(32, 16)},
        {90, 30, 1.5f, Size(60, 20)},
    };
    for (const Case& c : cases) {
        director()->setContentScaleFactor(c.contentScale);
        Sprite* sprite = Sprite::create(writeImage("picture.png", c.width, c.height));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.expected) << c.width << "@" << c.contentScale;
        EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0.5f));
        const auto quads = quadsOf(sprite);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].rect, Rect(Point(), c.expected));
        EXPECT_EQ(quads[0].textureRect, Rect(0, 0, c.width, c.height));
        // All rounds write to picture.png. Without clearing the cache, the third would get the 64
        // x 32 texture loaded earlier instead of its own 90 x 30 one.
        engine::TextureCache::getInstance()->removeAll();
    }
}

TEST_F(SpriteTest, SolidSpriteIsItsSizeInItsColour) {
    director()->setContentScaleFactor(2.0f);
    Sprite* solid = Sprite::createSolid(Size(10, 4.3f), engine::Color3B(10, 20, 30));
    ASSERT_NE(solid, nullptr);
    // Whole pixels: 8.6 rounds up to 9, which is 4.5 points.
    EXPECT_EQ(solid->getContentSize(), Size(10, 4.5f));
    const auto quads = quadsOf(solid);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].color, engine::Color3B(10, 20, 30));
    // The picture is opaque white, and the colour travels with the quad.
    EXPECT_EQ(quads[0].texture->getImage().getPixel(3, 3),
              (std::array<unsigned char, 4>{255, 255, 255, 255}));
    // A side of zero leaves nothing to draw, so no sprite is made.
    EXPECT_EQ(Sprite::createSolid(Size(0, 4), engine::Color3B()), nullptr);
}

TEST_F(SpriteTest, FramesDrawTheirRectangleAndTrimmedFramesKeepTheirPlace) {
    director()->setContentScaleFactor(2.0f);
    addFrames();
    Sprite* sprite = Sprite::createWithSpriteFrameName("f2.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrame(),
              SpriteFrameCache::getInstance()->getSpriteFrameByName("f2.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    EXPECT_EQ(quadsOf(sprite)[0].textureRect, Rect(32, 0, 16, 16));

    // 10 x 6 pixels cut from a 20 x 20 picture, 4 in from the left and 2 down from the top.
    SpriteFrame* trimmed =
        SpriteFrame::create(sprite->getTexture(), Rect(0, 16, 10, 6), Size(20, 20), Point(4, 2));
    ASSERT_TRUE(sprite->setSpriteFrame(trimmed));
    // The content size is the untrimmed 20 x 20 halved. The drawn part starts 4 / 2 = 2 from the
    // left and, with y growing upwards, (20 - 2 - 6) / 2 = 6 from the bottom.
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    EXPECT_EQ(quadsOf(sprite)[0].rect, Rect(2, 6, 5, 3));
}

TEST_F(SpriteTest, MissingPicturesAreLoggedOnceAndYieldNull) {
    EXPECT_EQ(Sprite::create("nothing.png"), nullptr);
    EXPECT_EQ(Sprite::create("nothing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing_1.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing_1.png"), nullptr);
    EXPECT_EQ(log.countPrefix("TextureCache: image not found: nothing.png"), 1);
    EXPECT_EQ(log.countPrefix("SpriteFrameCache: sprite frame not found: nothing_1.png"), 1);

    Sprite* sprite = Sprite::create(writeImage("badge.png", 40, 20));
    ASSERT_NE(sprite, nullptr);
    engine::Texture* texture = sprite->getTexture();
    // A failed change returns false and keeps the old texture and size; a successful one takes the
    // size of the new picture.
    EXPECT_FALSE(sprite->setTexture("nothing.png"));
    EXPECT_FALSE(sprite->setSpriteFrame("nothing_1.png"));
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));

    ASSERT_TRUE(sprite->setTexture(writeImage("title.png", 100, 30)));
    EXPECT_EQ(sprite->getContentSize(), Size(100, 30));
    EXPECT_EQ(sprite->getTexture()->getPath(), resources.file("title.png"));
}

TEST_F(SpriteTest, AFrameAnimationLeavesTheLastFrameShown) {
    const std::vector<SpriteFrame*> frames = addFrames();
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[0]);
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    sprite->runAction(engine::Animate::create(
        engine::Animation::createWithSpriteFrames({frames[1], frames[2], frames[3]}, 0.1f)));
    // At 0.1 s a frame, 0.15 s falls in the second frame of the animation, frames[2]. It is over
    // after 0.3 s and doesn't go back to frames[0], the one the sprite was made with.
    backend.advance(0.15);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[2]);
    backend.advance(1.0);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[3]);
    EXPECT_EQ(quadsOf(sprite)[0].textureRect, Rect(48, 0, 16, 16));
}

}  // namespace
