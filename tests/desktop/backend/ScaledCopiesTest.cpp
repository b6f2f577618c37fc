#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "SdlFixture.h"
#include "engine/media/SpriteFrame.h"
#include "sdl/ScaledCopies.h"

namespace sorvel::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// A sheet of three 8 x 8 squares side by side: red, white, blue.
engine::Texture* threeSquares() {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 8; ++y) {
        for (const Rgba& colour : {kRed, kWhite, kBlue}) {
            for (int x = 0; x < 8; ++x) {
                pixels.insert(pixels.end(), colour.begin(), colour.end());
            }
        }
    }
    engine::Image image;
    EXPECT_TRUE(image.initWithRawData(24, 8, std::move(pixels)));
    return engine::Texture::createWithImage(std::move(image));
}

bool near(const Rgba& a, const Rgba& b) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > 4) {
            return false;
        }
    }
    return true;
}

class ScaledDrawing : public SdlFixture {};

// A frame of a sheet drawn larger and mirrored still shows its own pixels only (no neighbour
// bleeds in at the edges) and in the mirrored order.
TEST_F(ScaledDrawing, AFrameOfASheetScaledAndMirroredShowsOnlyItself) {
    engine::Texture* sheet = threeSquares();
    // The white square and the left half of the blue one: white on the left, blue on the right.
    auto* sprite = engine::Sprite::createWithSpriteFrame(
        engine::SpriteFrame::create(sheet, engine::Rect(8, 0, 12, 8)));
    sprite->setPosition(160, 240);
    sprite->setScale(-3.0f, 2.5f);  // 36 x 20 pixels, mirrored: blue left, white right
    app.scene->addChild(sprite);
    for (int pass = 0; pass < 2; ++pass) {  // drawn fresh, then from the kept copy
        app.scene->setPositionX(static_cast<float>(pass));
        const engine::Image image = frame();
        const int shift = pass;
        EXPECT_EQ(backend->getRenderer()->scaledCopyCount(), 1u);
        EXPECT_TRUE(near(at(image, 143 + shift, 240), kBlue)) << pass;
        EXPECT_TRUE(near(at(image, 176 + shift, 240), kWhite)) << pass;
        EXPECT_TRUE(near(at(image, 177 + shift, 231), kWhite)) << pass;
        for (int y = 231; y <= 249; ++y) {
            for (int x = 142 + shift; x <= 177 + shift; ++x) {
                const Rgba p = at(image, x, y);
                EXPECT_FALSE(p[0] > 200 && p[1] < 100)
                    << x << "," << y << " shows the red neighbour";
            }
        }
    }
}

// A renderer drawing into a plain surface, for the cache alone.
class ScaledCopiesTest : public testing::Test {
  protected:
    ScaledCopiesTest()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          sheet(renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                        SDL_TEXTUREACCESS_STATIC, 24, 8)
                                    : nullptr) {}
    ~ScaledCopiesTest() override {
        SDL_DestroyTexture(sheet);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Texture* copy(engine::sdl::ScaledCopies& copies, unsigned id, int size) {
        return copies.copyOf(id, sheet, SDL_Rect{8, 0, 8, 8}, size, size);
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SDL_Texture* sheet;
};

TEST_F(ScaledCopiesTest, EachSizeIsMadeOnceAndTheOldestGoPastTheBudget) {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // Room for two 16 x 16 copies (1 KiB each) and not three.
    engine::sdl::ScaledCopies copies(renderer, 2500);
    SDL_Texture* first = copy(copies, 1, 16);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(copy(copies, 1, 16), first);
    SDL_Texture* second = copy(copies, 2, 16);
    EXPECT_EQ(copy(copies, 1, 16), first);  // now the most recent
    copy(copies, 3, 16);                    // pushes out the second, the oldest drawn
    EXPECT_EQ(copies.count(), 2u);
    EXPECT_LE(copies.bytes(), 2500u);
    EXPECT_EQ(copy(copies, 1, 16), first);
    EXPECT_NE(second, nullptr);
}

TEST_F(ScaledCopiesTest, ForgettingATextureDropsOnlyItsCopies) {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    engine::sdl::ScaledCopies copies(renderer, 1u << 20);
    for (const int size : {4, 12, 20}) {
        copy(copies, 7, size);
        copy(copies, 8, size);
    }
    copies.forget(7);
    EXPECT_EQ(copies.count(), 3u);
    EXPECT_EQ(copies.bytes(), static_cast<std::size_t>((16 + 144 + 400) * 4));
    copies.forget(8);
    EXPECT_EQ(copies.count(), 0u);
    EXPECT_EQ(copies.bytes(), 0u);
}

TEST_F(ScaledCopiesTest, NothingIsMadeForAnEmptySize) {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    engine::sdl::ScaledCopies copies(renderer, 1u << 20);
    EXPECT_EQ(copy(copies, 1, 0), nullptr);
    EXPECT_EQ(copies.count(), 0u);
}

}  // namespace
}  // namespace sorvel::test
