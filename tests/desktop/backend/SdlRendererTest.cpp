/*
 * Draws sprites and a label with the SDL renderer in an offscreen window, reads the picture back
 * and compares chosen points with colours worked out by hand. Points are given with y up, and at()
 * turns them into rows of the picture. Further tests read the renderer's counters to see when
 * textures are uploaded and freed, and whether an unchanged frame is drawn again.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "SdlFixture.h"
#include "engine/ui/Label.h"
#include "support/CaseName.h"
#include "support/TestFonts.h"

namespace sorvel::test {
namespace {

using engine::Point;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// Compares red, green and blue and leaves alpha out. The bytes become int before the subtraction,
// so 0 - 255 is -255 and does not wrap.
bool near(const Rgba& actual, const Rgba& expected, int tolerance = 3) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

std::string describe(const Rgba& c) {
    // Written as numbers; streamed directly, the bytes would come out as characters.
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
}

class SdlRendererTest : public SdlFixture {};

TEST_F(SdlRendererTest, SpriteCoversExactlyItsRectangle) {
    addSprite(100, 200, 40, 20, kRed);  // covers x 80..119, y 190..209
    const engine::Image image = frame();
    ASSERT_EQ(image.getWidth(), 320);
    ASSERT_EQ(image.getHeight(), 480);
    // Two opposite corners and the centre are inside; the other four points are the first pixel
    // beyond each side, so a rectangle off by one is caught.
    for (const auto& [point, color] : std::vector<std::pair<Point, Rgba>>{{{80, 190}, kRed},
                                                                          {{119, 209}, kRed},
                                                                          {{100, 200}, kRed},
                                                                          {{79, 200}, kBlack},
                                                                          {{120, 200}, kBlack},
                                                                          {{100, 189}, kBlack},
                                                                          {{100, 210}, kBlack}}) {
        const Rgba actual = at(image, static_cast<int>(point.x), static_cast<int>(point.y));
        EXPECT_TRUE(near(actual, color)) << point.x << "," << point.y << " is " << describe(actual);
    }
}

struct TransformCase {
    const char* name;
    float rotation;
    float scaleX;
    float scaleY;
    std::uint8_t opacity;
    engine::Color3B tint;
    std::vector<std::pair<Point, Rgba>> pixels;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SdlTransforms : public SdlRendererTest, public testing::WithParamInterface<TransformCase> {};

// A white 60 x 10 bar at (160, 240) on a white-free black window.
TEST_P(SdlTransforms, DrawsWhatTheCoreComputed) {
    const TransformCase& c = GetParam();
    engine::Sprite* bar = addSprite(160, 240, 60, 10, kWhite);
    bar->setRotation(c.rotation);
    bar->setScale(c.scaleX, c.scaleY);
    bar->setOpacity(c.opacity);
    bar->setColor(c.tint);
    const engine::Image image = frame();
    for (const auto& [point, color] : c.pixels) {
        const Rgba actual = at(image, static_cast<int>(point.x), static_cast<int>(point.y));
        // One step looser than the default, to allow for rounding when tint and opacity are
        // multiplied.
        EXPECT_TRUE(near(actual, color, 4))
            << point.x << "," << point.y << " is " << describe(actual);
    }
}

const TransformCase kTransformCases[] = {
    {"Plain",
     0,
     1,
     1,
     255,
     {255, 255, 255},
     {{{135, 240}, kWhite}, {{160, 250}, kBlack}, {{195, 240}, kBlack}}},
    // A quarter turn stands the bar up: 10 wide, 60 tall.
    {"QuarterTurn",
     90,
     1,
     1,
     255,
     {255, 255, 255},
     {{{160, 265}, kWhite}, {{160, 215}, kWhite}, {{175, 240}, kBlack}, {{140, 240}, kBlack}}},
    {"Scaled",
     0,
     2,
     3,
     255,
     {255, 255, 255},
     {{{102, 240}, kWhite}, {{218, 254}, kWhite}, {{160, 257}, kBlack}, {{225, 240}, kBlack}}},
    {"HalfOpaque", 0, 1, 1, 128, {255, 255, 255}, {{{160, 240}, {128, 128, 128, 255}}}},
    {"Tinted", 0, 1, 1, 255, {0, 200, 0}, {{{160, 240}, {0, 200, 0, 255}}}},
    {"TintedHalfOpaque", 0, 1, 1, 128, {200, 0, 100}, {{{160, 240}, {100, 0, 50, 255}}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SdlTransforms, testing::ValuesIn(kTransformCases),
                         sorvel::test::CaseName());

TEST_F(SdlRendererTest, NeighboursSharingAnEdgeBetweenPixelsLeaveNoGap) {
    // Two 10.5 point wide bars meeting at x = 110.8, as the slices of a stretched button do.
    for (const float centre : {105.55f, 116.05f}) {
        engine::Sprite* bar = addSprite(centre, 240.5f, 10, 9, kWhite);
        bar->setScale(1.05f, 1.07f);
    }
    const engine::Image image = frame();
    // Stays clear of the outer edges, so a pixel that is not white can only come from the seam.
    for (int x = 101; x <= 120; ++x) {
        for (int y = 237; y <= 243; ++y) {
            EXPECT_TRUE(near(at(image, x, y), kWhite))
                << x << "," << y << " is " << describe(at(image, x, y));
        }
    }
}

TEST_F(SdlRendererTest, ChildrenFollowTheirParentsTransform) {
    engine::Sprite* parent = addSprite(160, 240, 20, 20, kRed);
    parent->setRotation(180);
    engine::Image dot;
    // 4 x 4 pixels of four bytes make 64, all 255: opaque white.
    dot.initWithRawData(4, 4, std::vector<unsigned char>(64, 255));
    engine::Sprite* child =
        engine::Sprite::createWithTexture(engine::Texture::createWithImage(std::move(dot)));
    // At the parent's top right corner in its own space; turned half round it lands bottom left.
    child->setPosition(20, 20);
    parent->addChild(child);
    const engine::Image image = frame();
    // The corner lies 10 right of and 10 above the parent's centre at 160, 240. Half a turn takes
    // it from 170, 250 to 150, 230, and the first place must stay empty.
    EXPECT_TRUE(near(at(image, 150, 230), kWhite)) << describe(at(image, 150, 230));
    EXPECT_TRUE(near(at(image, 170, 250), kBlack)) << describe(at(image, 170, 250));
}

TEST_F(SdlRendererTest, EachTextureIsUploadedOnceAndFreedWhenItDies) {
    engine::Sprite* first = addSprite(50, 50, 8, 8, kRed);
    addSprite(150, 50, 8, 8, kWhite);
    // Several frames, so that an upload repeated with each frame would show in the count.
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    engine::sdl::SdlRenderer* renderer = backend->getRenderer();
    EXPECT_EQ(renderer->uploadCount(), 2u);
    EXPECT_EQ(renderer->liveTextureCount(), 2u);
    first->removeFromParent();
    // The autorelease pool may still hold references; draining it lets the sprite and its texture
    // die now.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(renderer->liveTextureCount(), 1u);
    frame();
    // The upload count is a running total: freeing does not lower it, and the remaining sprite
    // needs no new upload.
    EXPECT_EQ(renderer->uploadCount(), 2u);
}

TEST_F(SdlRendererTest, UnchangedFrameIsNotDrawnAgain) {
    engine::Sprite* sprite = addSprite(50, 50, 8, 8, kRed);
    engine::sdl::SdlRenderer* renderer = backend->getRenderer();
    frame();
    EXPECT_TRUE(renderer->drewLastFrame());
    // Nothing is drawn this time, yet reading back must still give the earlier picture.
    const engine::Image still = frame();
    EXPECT_FALSE(renderer->drewLastFrame());
    EXPECT_TRUE(near(at(still, 50, 50), kRed));
    sprite->setOpacity(100);
    frame();
    EXPECT_TRUE(renderer->drewLastFrame());
    // A new texture in the old one's place is a change even at the same address.
    engine::Image white;
    // 8 x 8 pixels of four bytes make 256.
    white.initWithRawData(8, 8, std::vector<unsigned char>(256, 255));
    sprite->setTexture(engine::Texture::createWithImage(std::move(white)));
    frame();
    EXPECT_TRUE(renderer->drewLastFrame());
    // The scene stays as it was; the new window size alone must cause a redraw.
    SDL_SetWindowSize(backend->getWindow(), 330, 480);
    frame();
    EXPECT_TRUE(renderer->drewLastFrame());
}

TEST_F(SdlRendererTest, TextureThatOutlivesTheBackendLosesItsHandle) {
    engine::Sprite* sprite = addSprite(50, 50, 8, 8, kRed);
    // Keeps the sprite, and the texture it holds, alive past the backend, so the pointer can still
    // be read after the reset. The release at the end balances it.
    sprite->retain();
    frame();
    const engine::Texture* texture = sprite->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->backendHandle, nullptr);
    backend.reset();
    EXPECT_EQ(texture->backendHandle, nullptr);
    sprite->release();
}

TEST_F(SdlRendererTest, TextIsDrawnFromTheCoresRaster) {
    engine::Label* label = engine::Label::create("IIII", kDejaVu, 40);
    ASSERT_NE(label, nullptr);
    label->setPosition(160, 240);
    app.scene->addChild(label);
    const engine::Image image = frame();
    int lit = 0;
    // Follows one row through the middle of the text. Four upright strokes cross it, each wider
    // than a pixel at this size, so more than four pixels must be lit.
    for (int x = 100; x < 220; ++x) {
        lit += at(image, x, 240)[0] > 128 ? 1 : 0;
    }
    EXPECT_GT(lit, 4);
}

}  // namespace
}  // namespace sorvel::test
