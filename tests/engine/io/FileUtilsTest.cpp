#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/FileUtils.h"
#include "headless/TemporaryFolder.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"

namespace {

using engine::FileUtils;
namespace fs = std::filesystem;

// Restores the singleton's lookup settings after each test.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        savedPaths = files->getSearchPaths();
        savedRoot = files->getResourceRoot();
    }
    void TearDown() override {
        files->setSearchPaths(savedPaths);
        files->setResourceRoot(savedRoot);
    }
    void put(const std::string& relative, const std::string& text) {
        const fs::path path = fs::path(folder.path()) / relative;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(files->writeStringToFile(text, path.string()));
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    FileUtils* files = FileUtils::getInstance();
    engine::headless::TemporaryFolder folder;
    std::vector<std::string> savedPaths;
    std::string savedRoot;
};

TEST_F(FileUtilsTest, ResolvesThroughSearchPathsInOrderThenTheRoot) {
    put("first/both.txt", "first");
    put("second/both.txt", "second");
    put("second/only_second.txt", "second");
    put("both.txt", "root");
    put("root_only.txt", "root");
    put("elsewhere/abs.txt", "absolute");
    put("first/sub/nested.txt", "nested");
    files->setResourceRoot(folder.path() + "/");
    files->setSearchPaths({"first", "second", folder.path() + "/elsewhere"});

    struct Case {
        std::string name;
        std::string expected;  // relative to the folder; "" for not found
    };
    const Case cases[] = {
        {"both.txt", "first/both.txt"},
        {"only_second.txt", "second/only_second.txt"},
        {"root_only.txt", "root_only.txt"},
        {"abs.txt", "elsewhere/abs.txt"},
        {"sub/nested.txt", "first/sub/nested.txt"},
        {"missing.txt", ""},
        {"", ""},
        {"first", ""},
    };
    for (const Case& c : cases) {
        const std::string expected = c.expected.empty() ? "" : folder.path() + "/" + c.expected;
        EXPECT_EQ(files->fullPathForFilename(c.name), expected) << c.name;
        EXPECT_EQ(files->isFileExist(c.name), !c.expected.empty()) << c.name;
    }

    files->addSearchPath("second", true);
    EXPECT_EQ(files->getStringFromFile("both.txt"), "second");
    EXPECT_EQ(files->fullPathForFilename("/no/such/file"), "/no/such/file");
    EXPECT_FALSE(files->isFileExist("/no/such/file"));
}

TEST_F(FileUtilsTest, ReadsDataAndTellsMissingFromEmpty) {
    put("empty.bin", "");
    files->setResourceRoot(folder.path());
    const auto empty = files->getDataFromFile("empty.bin");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(files->getDataFromFile("absent.bin").has_value());
    EXPECT_EQ(files->getStringFromFile("absent.bin"), "");
}

TEST_F(FileUtilsTest, WritingReplacesTheFileAndLeavesNoTemporaryFile) {
    const std::string path = folder.file("save.txt");
    ASSERT_TRUE(files->writeStringToFile("old", path));
    ASSERT_TRUE(files->writeStringToFile("new contents", path));
    EXPECT_EQ(files->getStringFromFile(path), "new contents");
    EXPECT_EQ(entries(), std::vector<std::string>{"save.txt"});
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(FileUtilsTest, AFailedWriteReturnsFalseAndKeepsTheOldFile) {
    put("blocker", "a plain file");
    const std::string path = folder.file("save.txt");
    ASSERT_TRUE(files->writeStringToFile("old", path));

    sorvel::test::LogCapture log;
    EXPECT_FALSE(files->writeStringToFile("x", folder.file("missing/save.txt")));
    EXPECT_FALSE(files->writeStringToFile("x", folder.file("blocker/save.txt")));
    EXPECT_FALSE(files->writeStringToFile("x", folder.path() + "/"));
    EXPECT_FALSE(files->writeStringToFile("x", ""));
    EXPECT_EQ(log.countPrefix("FileUtils: cannot write"), 4);

    // A write that fails half-way (file size limit, as a full disk would) keeps the old file.
    bool written = true;
    {
        sorvel::test::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.isActive());
        written = files->writeStringToFile(std::string(64 * 1024, 'x'), path);
    }
    EXPECT_FALSE(written);

    EXPECT_EQ(files->getStringFromFile(path), "old");
    std::vector<std::string> names = entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"blocker", "save.txt"}));
}

TEST_F(FileUtilsTest, ValueMapFilesReadBackAndBadOnesReadEmpty) {
    engine::ValueMap map;
    map["score"] = 120;
    map["name"] = "slot";
    const std::string path = folder.file("game.plist");
    ASSERT_TRUE(files->writeValueMapToFile(map, path));
    EXPECT_EQ(files->getValueMapFromFile(path), map);
    ASSERT_TRUE(files->writeValueVectorToFile({engine::Value(1)}, folder.file("list.plist")));
    EXPECT_EQ(files->getValueVectorFromFile(folder.file("list.plist")).size(), 1u);

    put("damaged.plist", "<plist><dict><key>a</key>");
    sorvel::test::LogCapture log;
    EXPECT_TRUE(files->getValueMapFromFile(folder.file("damaged.plist")).empty());
    EXPECT_TRUE(files->getValueMapFromFile(folder.file("absent.plist")).empty());
    EXPECT_TRUE(files->getValueMapFromFile(folder.file("list.plist")).empty());
    EXPECT_TRUE(files->getValueVectorFromFile(path).empty());
    EXPECT_GE(log.lines().size(), 4u);
}

TEST_F(FileUtilsTest, WritablePathHasNoTrailingSlashAndIsCreated) {
    const std::string saved = files->getWritablePathSetting();
    files->setWritablePath(folder.path() + "/deeper/data//");
    EXPECT_EQ(files->getWritablePath(), folder.path() + "/deeper/data");
    EXPECT_TRUE(fs::is_directory(folder.path() + "/deeper/data"));

    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdgValue = savedXdg != nullptr ? savedXdg : "";
    ::setenv("XDG_DATA_HOME", (folder.path() + "/xdg").c_str(), 1);
    files->setWritablePath("");
    EXPECT_EQ(files->getWritablePath(), folder.path() + "/xdg/sorvel");
    EXPECT_TRUE(fs::is_directory(folder.path() + "/xdg/sorvel"));
    if (savedXdg != nullptr) {
        ::setenv("XDG_DATA_HOME", savedXdgValue.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    files->setWritablePath(saved);
}

}  // namespace
