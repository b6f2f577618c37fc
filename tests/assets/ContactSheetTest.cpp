#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "headless/TemporaryFolder.h"
#include "support/ChildProcess.h"

namespace {

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Width and height from a PNG's header.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::vector<unsigned char>& png) {
    if (png.size() < 24 || std::string(png.begin() + 1, png.begin() + 4) != "PNG") {
        return {0, 0};
    }
    auto word = [&](std::size_t at) {
        return (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
               (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
    };
    return {word(16), word(20)};
}

// The contact sheet of the build's tree is a PNG big enough for the ball sheet at full size and
// a grid of every other picture.
TEST(ContactSheet, IsWrittenForTheBuildsTree) {
    engine::headless::TemporaryFolder folder{false};
    ASSERT_TRUE(folder.isValid());
    const std::string sheet = folder.file("contact-sheet.png");
    const auto result =
        sorvel::test::runProcess({SORVEL_ASSETGEN, "--book", SORVEL_FONT_BOOK, "--bold",
                                  SORVEL_FONT_BOLD, "--contact-sheet", SORVEL_RESOURCE_DIR, sheet});
    ASSERT_EQ(result.status, 0) << result.output;
    const auto [width, height] = pngSize(readFile(sheet));
    const auto [sheetWidth, sheetHeight] =
        pngSize(readFile(std::string(SORVEL_RESOURCE_DIR) + "/texture-packer/ball-hd.png"));
    ASSERT_GT(sheetWidth, 0u);
    EXPECT_GT(width, sheetWidth) << "the ball sheet at full size, with a margin";
    EXPECT_GT(height, sheetHeight + 1000) << "and the grid of pictures below it";
}

// Asked for nothing sensible, the generator says how to use it and fails.
TEST(ContactSheet, TheGeneratorRefusesUnknownArguments) {
    const auto result = sorvel::test::runProcess({SORVEL_ASSETGEN, "--paint"});
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.output.find("usage"), std::string::npos) << result.output;
}

}  // namespace
