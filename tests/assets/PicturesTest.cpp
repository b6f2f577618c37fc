#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <utility>

#include "GeneratedTree.h"

namespace {

namespace fs = std::filesystem;
using sorvel::test::GeneratedTree;

class Pictures : public GeneratedTree {
  protected:
    void SetUp() override {
        GeneratedTree::SetUp();
        for (const auto& entry :
             fs::directory_iterator(fs::path(SORVEL_RESOURCE_DIR) / "resources-ipad")) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".png") {
                const engine::Image picture = image(name);
                sizes[name] = {picture.getWidth(), picture.getHeight()};
                visible[name] = picture.isValid() && hasInk(picture);
            }
        }
        ASSERT_FALSE(sizes.empty());
    }

    static bool hasInk(const engine::Image& picture) {
        const auto& pixels = picture.getData();
        for (std::size_t i = 3; i < pixels.size(); i += 4) {
            if (pixels[i] > 0) {
                return true;
            }
        }
        return false;
    }

    std::map<std::string, std::pair<int, int>> sizes;
    std::map<std::string, bool> visible;
};

// Drawn at two pixels a point: whole points, so nothing lands between pixels on screen.
TEST_F(Pictures, EveryPictureDecodesShowsSomethingAndMeasuresWholePoints) {
    for (const auto& [name, size] : sizes) {
        EXPECT_TRUE(visible[name]) << name;
        EXPECT_EQ(size.first % 2, 0) << name;
        EXPECT_EQ(size.second % 2, 0) << name;
    }
}

// The forms of one button or switch share a size, so pressing or toggling never shifts it:
// x.png with x_pressed.png and x_disabled.png; x_1.png with x_2.png and x_3.png.
TEST_F(Pictures, FormsOfOneControlShareTheirSize) {
    static const std::regex kPressed(R"((.+)_(pressed|disabled)\.png)");
    static const std::regex kNumbered(R"((.+)_[0-9]+\.png)");
    std::map<std::string, std::pair<int, int>> families;
    for (const auto& [name, size] : sizes) {
        std::smatch match;
        if (std::regex_match(name, match, kPressed)) {
            const std::string plain = match[1].str() + ".png";
            ASSERT_TRUE(sizes.count(plain)) << name << " without " << plain;
            EXPECT_EQ(sizes[plain], size) << name;
        } else if (std::regex_match(name, match, kNumbered) &&
                   !name.starts_with("mode_")) {  // mode_x_2 is the badge's wide form
            const auto [family, added] = families.emplace(match[1].str(), size);
            EXPECT_EQ(family->second, size) << name << " differs from its family";
        }
    }
    // The switches swap pictures in one place, whatever their state.
    EXPECT_EQ(sizes["settings_on_1.png"], sizes["settings_off_1.png"]);
    EXPECT_EQ(sizes["settings_on_1.png"], sizes["settings_connect_1.png"]);
    EXPECT_EQ(sizes["settings_on_1.png"], sizes["settings_disconnect_1.png"]);
    EXPECT_EQ(sizes["button_slot.png"], sizes["button_empty.png"]);
    EXPECT_TRUE(families.count("logo"));
}

// A background fills the tallest window the fixed-width policy gives a phone (569 points) at
// the 320-point width.
TEST_F(Pictures, BackgroundsCoverTheWindow) {
    int backgrounds = 0;
    for (const auto& [name, size] : sizes) {
        if (name.starts_with("background")) {
            ++backgrounds;
            EXPECT_EQ(size.first, 640) << name;
            EXPECT_GE(size.second, 1138) << name;
        }
    }
    EXPECT_GE(backgrounds, 1);
}

}  // namespace
