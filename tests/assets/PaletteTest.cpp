#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Colour.h"
#include "GeneratedTree.h"
#include "Palette.h"
#include "engine/media/SpriteFrameCache.h"

namespace {

using assetgen::deltaE2000;
using assetgen::Rgb;
using assetgen::simulate;
using assetgen::toLab;
using assetgen::Vision;
using assetgen::palette::kBalls;
using sorvel::test::GeneratedTree;

struct VisionCase {
    Vision vision;
    const char* name;
    double minimum;  // CIEDE2000 between the closest two balls
};

// Full colour vision keeps every pair clearly apart; the three dichromacies, simulated at full
// severity, still keep the closest pair apart (and the symbols tell the rest).
constexpr VisionCase kVisions[] = {
    {Vision::Normal, "normal", 29.5},
    {Vision::Protanopia, "protanopia", 14.0},
    {Vision::Deuteranopia, "deuteranopia", 14.0},
    {Vision::Tritanopia, "tritanopia", 14.0},
};

TEST(BallPalette, StaysApartUnderEveryColourVision) {
    for (const VisionCase& seen : kVisions) {
        double closest = 1e9;
        for (std::size_t i = 0; i < kBalls.size(); ++i) {
            for (std::size_t j = i + 1; j < kBalls.size(); ++j) {
                const double distance = deltaE2000(toLab(simulate(kBalls[i].body, seen.vision)),
                                                   toLab(simulate(kBalls[j].body, seen.vision)));
                closest = std::min(closest, distance);
            }
        }
        EXPECT_GE(closest, seen.minimum) << seen.name;
    }
}

// Every ball stands out of the dark board well, whatever the vision, and its symbol out of it.
TEST(BallPalette, BallsAndSymbolsStandOut) {
    const Rgb well = assetgen::hex(0x1D2142);
    for (const VisionCase& seen : kVisions) {
        for (const auto& ball : kBalls) {
            const double lightness = toLab(simulate(ball.body, seen.vision)).L;
            const double wellLightness = toLab(simulate(well, seen.vision)).L;
            EXPECT_GE(lightness - wellLightness, 32) << ball.name << " " << seen.name;
            EXPECT_GE(std::abs(toLab(ball.symbolTone).L - toLab(ball.body).L), 25) << ball.name;
        }
    }
}

// Known pairs from published CIEDE2000 test data (Sharma, Wu and Dalal).
TEST(BallPalette, DistanceFormulaMatchesReferenceData) {
    struct Pair {
        assetgen::Lab first, second;
        double expected;
    };
    const Pair pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    };
    for (const Pair& pair : pairs) {
        EXPECT_NEAR(deltaE2000(pair.first, pair.second), pair.expected, 1e-4);
    }
}

using BallArt = GeneratedTree;

// The drawn ball's body shows its palette colour (sampled left of the symbol, where the shading
// passes through the base tone).
TEST_F(BallArt, BodiesShowThePaletteColours) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("ball-hd.plist"));
    for (int colour = 1; colour <= 7; ++colour) {
        const engine::SpriteFrame* ball =
            frames->getSpriteFrameByName("ball_" + std::to_string(colour) + ".png");
        ASSERT_NE(ball, nullptr);
        const engine::Image& sheet = ball->getTexture()->getImage();
        const int x = static_cast<int>(ball->getRectInPixels().origin.x) + 20;
        const int y = static_cast<int>(ball->getRectInPixels().origin.y) + 42;
        const auto pixel = sheet.getPixel(x, y);
        const Rgb drawn = {pixel[0] / 255.0, pixel[1] / 255.0, pixel[2] / 255.0};
        EXPECT_LT(deltaE2000(toLab(drawn), toLab(kBalls[colour - 1].body)), 4) << colour;
    }
}

}  // namespace
