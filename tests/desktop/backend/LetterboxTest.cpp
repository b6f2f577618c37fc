#include <gtest/gtest.h>

#include <SDL.h>

#include "SdlFixture.h"
#include "sdl/Letterbox.h"
#include "support/CaseName.h"

namespace sorvel::test {
namespace {

using engine::Point;
using engine::Size;
using engine::sdl::Letterbox;

struct FitCase {
    const char* name;
    Size frame;
    Size output;
    float scale;
    Point offset;
};

class LetterboxFit : public testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, KeepsTheAspectAndCentres) {
    const FitCase& c = GetParam();
    // The smaller of the two ratios is the scale and the space left over is halved. For 400 x 800
    // in 200 x 200 that is min(0.5, 0.25) = 0.25, so the box is 100 wide and starts at (200 - 100)
    // / 2 = 50.
    const Letterbox box = Letterbox::fit(c.frame, c.output);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_FLOAT_EQ(box.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(box.offset.y, c.offset.y);
    // The frame's corners map to the box's and back.
    const Point far = box.fromFrameBottomLeft(Point(c.frame.width, 0));
    EXPECT_FLOAT_EQ(far.x, c.offset.x + c.frame.width * c.scale);
    EXPECT_FLOAT_EQ(far.y, c.offset.y + c.frame.height * c.scale);
    // The two mappings are not inverses in y: fromFrameBottomLeft counts y up from the bottom,
    // toFrame gives it down from the top. The bottom right corner goes in with y = 0 and comes
    // back with y = height.
    const Point back = box.toFrame(far);
    EXPECT_FLOAT_EQ(back.x, c.frame.width);
    EXPECT_FLOAT_EQ(back.y, c.frame.height);
}

const FitCase kFitCases[] = {
    {"Same", {432, 768}, {432, 768}, 1.0f, {0, 0}},
    {"Wider", {432, 768}, {864, 768}, 1.0f, {216, 0}},
    {"Taller", {432, 768}, {432, 1000}, 1.0f, {0, 116}},
    {"DoubledHiDpi", {432, 768}, {864, 1536}, 2.0f, {0, 0}},
    {"Smaller", {400, 800}, {200, 200}, 0.25f, {50, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LetterboxFit, testing::ValuesIn(kFitCases),
                         sorvel::test::CaseName());

class SdlResizeTest : public SdlFixture {};

TEST_F(SdlResizeTest, ResizedWindowShowsTheSameLayoutBetweenBars) {
    // A white sheet over the whole design.
    engine::Sprite* sheet = addSprite(160, 240, 320, 480, {255, 255, 255, 255});
    ASSERT_NE(sheet, nullptr);
    SDL_SetWindowSize(backend->getWindow(), 640, 480);
    // The scale is min(640 / 320, 480 / 480) = 1, so the design fills columns 160 to 479 and each
    // bar is 160 wide.
    const engine::Image image = frame();
    ASSERT_EQ(image.getWidth(), 640);
    ASSERT_EQ(image.getHeight(), 480);
    // The layout keeps its 320 x 480 points, centred; bars left and right.
    EXPECT_EQ(at(image, 100, 240)[0], 0);
    EXPECT_EQ(at(image, 540, 240)[0], 0);
    EXPECT_EQ(at(image, 170, 240)[0], 255);
    EXPECT_EQ(at(image, 470, 240)[0], 255);
    EXPECT_EQ(engine::Director::getInstance()->getWinSize(), Size(320, 480));
    // A click in the middle of the window is the middle of the design.
    const Point middle = backend->windowPointToDesign(320, 240);
    EXPECT_FLOAT_EQ(middle.x, 160);
    EXPECT_FLOAT_EQ(middle.y, 240);
}

TEST_F(SdlResizeTest, ResizedWindowCarriesTheBackdropOnButNothingElse) {
    // A backdrop whose left half is red and right half blue, and a white panel that slid half
    // out of the design to the left.
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 320; ++x) {
            const Rgba colour = x < 160 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
            pixels.insert(pixels.end(), colour.begin(), colour.end());
        }
    }
    engine::Image picture;
    ASSERT_TRUE(picture.initWithRawData(320, 480, std::move(pixels)));
    engine::Sprite* backdrop =
        engine::Sprite::createWithTexture(engine::Texture::createWithImage(std::move(picture)));
    backdrop->setPosition(160, 240);
    backdrop->setBackdrop(true);
    app.scene->addChild(backdrop);
    addSprite(0, 240, 100, 100, {255, 255, 255, 255});
    SDL_SetWindowSize(backend->getWindow(), 640, 480);
    const engine::Image image = frame();
    ASSERT_EQ(image.getWidth(), 640);
    // The design stands in the middle (160 to 480); beside it each half meets its own mirror:
    // red just left of the design, blue just right of it.
    EXPECT_EQ(at(image, 150, 100), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(image, 490, 100), (Rgba{0, 0, 255, 255}));
    // The panel's part out of the design is not drawn over the backdrop beside it.
    EXPECT_EQ(at(image, 150, 240), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(image, 170, 240), (Rgba{255, 255, 255, 255}));
}

TEST_F(SdlResizeTest, ScreenshotIsAPngOfTheWindow) {
    addSprite(160, 240, 10, 10, {255, 0, 0, 255});
    backend->runFrame(1.0f / 60.0f);
    const std::string path = folder.file("shot.png");
    ASSERT_TRUE(backend->saveScreenshot(path));
    engine::Image read;
    ASSERT_TRUE(read.initWithImageFile(path));
    EXPECT_EQ(read.getWidth(), 320);
    EXPECT_EQ(read.getHeight(), 480);
    EXPECT_EQ(at(read, 160, 240), (Rgba{255, 0, 0, 255}));
}

}  // namespace
}  // namespace sorvel::test
