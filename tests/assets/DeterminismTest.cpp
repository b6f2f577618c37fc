#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "headless/TemporaryFolder.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> readTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            // Binary mode keeps line-end translation from altering the bytes compared.
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), root).string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

std::map<std::string, std::string> generate(const std::string& folder) {
    const auto result = sorvel::test::runProcess(
        {SORVEL_ASSETGEN, "--book", SORVEL_FONT_BOOK, "--bold", SORVEL_FONT_BOLD, "--locale",
         std::string(SORVEL_SOURCE_DIR) + "/Resources/locale", "--out", folder});
    EXPECT_EQ(result.status, 0) << result.output;
    return readTree(folder);
}

// Two runs write the same bytes, and they are the bytes the build put in the tree (scene files
// and compiled catalogues aside, which the build copies in and msgfmt writes).
TEST(Generator, TwoRunsWriteTheSameBytesAsTheBuild) {
    engine::headless::TemporaryFolder first{false};
    engine::headless::TemporaryFolder second{false};
    ASSERT_TRUE(first.isValid() && second.isValid());
    // What an older generator left in the second tree goes; the build's scene files stay.
    const char* stale[] = {"fonts/old.fnt", "sounds/retired.mp3", "resources-ipad/hd/gone.png",
                           "texture-packer/ball-hd.png.tmp"};
    for (const char* name : stale) {
        const fs::path path = fs::path(second.path()) / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "left by an older generator";
    }
    const fs::path scene = fs::path(second.path()) / "interfaces/MenuLayer.json";
    fs::create_directories(scene.parent_path());
    std::ofstream(scene) << "{}";
    // Side by side, to halve the wait.
    auto later = std::async(std::launch::async, [&] { return generate(second.path()); });
    const auto one = generate(first.path());
    auto two = later.get();
    for (const char* name : stale) {
        EXPECT_EQ(two.count(name), 0u) << name << " was left behind";
    }
    EXPECT_FALSE(fs::exists(fs::path(second.path()) / "resources-ipad/hd")) << "emptied folder";
    EXPECT_EQ(two.erase("interfaces/MenuLayer.json"), 1u) << "a scene file is not the generator's";
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(one.size(), two.size());
    for (const auto& [name, bytes] : one) {
        const auto other = two.find(name);
        ASSERT_NE(other, two.end()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
    auto built = readTree(SORVEL_RESOURCE_DIR);
    std::erase_if(built, [](const auto& entry) {
        return entry.first.starts_with("interfaces/") ||
               (entry.first.starts_with("locale/") && entry.first.ends_with(".mo"));
    });
    EXPECT_EQ(built.size(), one.size());
    for (const auto& [name, bytes] : one) {
        const auto other = built.find(name);
        ASSERT_NE(other, built.end()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs from the build's";
    }
}

// The build copies every scene file of Resources/interfaces and keeps no other: one renamed or
// removed there leaves no old copy for a screen to read.
TEST(Generator, TheTreeHoldsTheSceneFilesOfTheSourcesAndNoOthers) {
    const auto names = [](const fs::path& folder) {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".json") {
                found.insert(entry.path().filename().string());
            }
        }
        return found;
    };
    const std::set<std::string> sources =
        names(fs::path(SORVEL_SOURCE_DIR) / "Resources/interfaces");
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(names(fs::path(SORVEL_RESOURCE_DIR) / "interfaces"), sources);
}

}  // namespace
