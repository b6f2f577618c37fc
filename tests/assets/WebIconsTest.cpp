#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/media/Image.h"

namespace {

// The browser game's app icons, as the page's manifest names them.
engine::Image icon(const std::string& name) {
    engine::Image picture;
    picture.initWithImageFile(std::string(SORVEL_RESOURCE_DIR) + "/web/" + name);
    return picture;
}

// How much of the rose ball lies at least `fraction` of the side away from the centre: the
// share of those pixels where red stands well above the sky's blue-grey.
double ballBeyond(const engine::Image& picture, double fraction) {
    const int side = picture.getWidth();
    int ball = 0, all = 0;
    for (int y = 0; y < side; y += 2) {
        for (int x = 0; x < side; x += 2) {
            if (std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0) < fraction * side) {
                continue;
            }
            ++all;
            const auto pixel = picture.getPixel(x, y);
            ball += pixel[0] > pixel[2] + 40 ? 1 : 0;
        }
    }
    return all > 0 ? static_cast<double>(ball) / all : 0.0;
}

TEST(WebIcons, SquareOpaqueAtTheSizesTheManifestGivesWithTheBallInsideTheMaskableSafeCircle) {
    const struct {
        const char* name;
        int side;
        bool maskable;
    } icons[] = {
        {"icon-192.png", 192, false},
        {"icon-512.png", 512, false},
        {"icon-maskable-512.png", 512, true},
    };
    for (const auto& c : icons) {
        const engine::Image picture = icon(c.name);
        ASSERT_TRUE(picture.isValid()) << c.name;
        EXPECT_EQ(picture.getWidth(), c.side) << c.name;
        EXPECT_EQ(picture.getHeight(), c.side) << c.name;
        // No see-through corner for a launcher to fill with its own colour.
        EXPECT_EQ(picture.getPixel(0, 0)[3], 255) << c.name;
        EXPECT_EQ(picture.getPixel(c.side - 1, c.side - 1)[3], 255) << c.name;
        // A mask may cut everything beyond the middle 80 % circle: the ball stays inside it.
        // An ordinary icon shows the ball large.
        if (c.maskable) {
            EXPECT_EQ(ballBeyond(picture, 0.4), 0.0) << c.name;
        } else {
            EXPECT_GT(ballBeyond(picture, 0.3), 0.05) << c.name;
        }
    }
}

}  // namespace
