#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "GeneratedTree.h"
#include "engine/media/SpriteFrameCache.h"

namespace {

using sorvel::test::GeneratedTree;

// One kind of picture: its inclusive range of frame numbers and the side of its square frames.
struct Family {
    const char* format;  // with the colour and the frame number
    int first;
    int last;
    int side;  // pixels
};

// The still ball and its hop share one canvas, so growth and selection never shift the picture;
// the burst needs room to fly apart.
constexpr Family kFamilies[] = {
    {"ball_%d.png", 0, 0, 72},
    {"sel_%d_%d.png", 1, 8, 72},
    {"exp_%d%d.png", 2, 8, 128},
};

class BallSheet : public GeneratedTree {
  protected:
    void SetUp() override {
        GeneratedTree::SetUp();
        // Needs the base set-up to have run first; a failure here keeps the test body from
        // running.
        ASSERT_TRUE(frames->addSpriteFramesWithFile("ball-hd.plist"));
    }

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
};

TEST_F(BallSheet, HoldsEveryFrameOfEveryColourAtItsSize) {
    int expected = 0;
    for (int colour = 1; colour <= 7; ++colour) {
        for (const Family& family : kFamilies) {
            for (int frame = family.first; frame <= family.last; ++frame) {
                char name[32];
                std::snprintf(name, sizeof name, family.format, colour, frame);
                ++expected;
                const engine::SpriteFrame* found = frames->getSpriteFrameByName(name);
                ASSERT_NE(found, nullptr) << name;
                EXPECT_EQ(found->getRectInPixels().size.width, family.side) << name;
                EXPECT_EQ(found->getRectInPixels().size.height, family.side) << name;
            }
        }
    }
    // The selected ball's ring, on the ball's canvas.
    const engine::SpriteFrame* ring = frames->getSpriteFrameByName("selection_ring.png");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getRectInPixels().size.width, 72);
    ++expected;
    EXPECT_EQ(frames->getCount(), static_cast<std::size_t>(expected)) << "no stray frames";
}

// A ball frame is opaque in the middle and clear in its corners; the last burst frame has
// almost faded out.
TEST_F(BallSheet, FramesShowABallAndTheBurstFadesOut) {
    for (int colour = 1; colour <= 7; ++colour) {
        const engine::SpriteFrame* ball =
            frames->getSpriteFrameByName("ball_" + std::to_string(colour) + ".png");
        ASSERT_NE(ball, nullptr);
        const engine::Image& sheet = ball->getTexture()->getImage();
        const engine::Rect rect = ball->getRectInPixels();
        const int x = static_cast<int>(rect.origin.x);
        const int y = static_cast<int>(rect.origin.y);
        EXPECT_EQ(sheet.getPixel(x + 36, y + 35)[3], 255) << colour;
        EXPECT_EQ(sheet.getPixel(x + 1, y + 1)[3], 0) << colour;

        const engine::SpriteFrame* last =
            frames->getSpriteFrameByName("exp_" + std::to_string(colour) + "8.png");
        ASSERT_NE(last, nullptr);
        const engine::Rect burst = last->getRectInPixels();
        const engine::Image& burstSheet = last->getTexture()->getImage();
        int maxAlpha = 0;
        for (int dy = 0; dy < burst.size.height; ++dy) {
            for (int dx = 0; dx < burst.size.width; ++dx) {
                maxAlpha = std::max<int>(
                    maxAlpha, burstSheet.getPixel(static_cast<int>(burst.origin.x) + dx,
                                                  static_cast<int>(burst.origin.y) + dy)[3]);
            }
        }
        EXPECT_LT(maxAlpha, 64) << colour;
    }
}

// Neighbouring frames stay two pixels apart, so a frame drawn scaled and filtered never picks up
// the edge of the next one.
TEST_F(BallSheet, FramesAreAtLeastTwoPixelsApart) {
    struct Placed {
        std::string name;
        engine::Rect rect;
        const engine::Texture* texture;
    };
    std::vector<Placed> placed;
    for (int colour = 1; colour <= 7; ++colour) {
        for (const Family& family : kFamilies) {
            for (int frame = family.first; frame <= family.last; ++frame) {
                char name[32];
                std::snprintf(name, sizeof name, family.format, colour, frame);
                const engine::SpriteFrame* found = frames->getSpriteFrameByName(name);
                ASSERT_NE(found, nullptr) << name;
                placed.push_back({name, found->getRectInPixels(), found->getTexture()});
            }
        }
    }
    float closest = 1e9f;
    std::string closestPair;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            if (placed[i].texture != placed[j].texture) {
                continue;  // frames on other pages cannot bleed into each other
            }
            const engine::Rect& a = placed[i].rect;
            const engine::Rect& b = placed[j].rect;
            // Empty pixels between them along the axis where they are apart.
            const float across = std::max(b.getMinX() - a.getMaxX(), a.getMinX() - b.getMaxX());
            const float down = std::max(b.getMinY() - a.getMaxY(), a.getMinY() - b.getMaxY());
            const float apart = std::max(across, down);
            if (apart < closest) {
                closest = apart;
                closestPair = placed[i].name + " and " + placed[j].name;
            }
        }
    }
    EXPECT_GE(closest, 2.0f) << closestPair;
}

}  // namespace
