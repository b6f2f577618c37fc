#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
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
    // Makes the parent folders first, because writeStringToFile does not: a missing parent is one
    // of the failures tested below.
    void put(const std::string& relative, const std::string& text) {
        const fs::path path = fs::path(folder.path()) / relative;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(files->writeStringToFile(text, path.string()));
    }
    // Lists bare names at every depth, folders included. The order is up to the file system, so
    // sort before comparing more than one name.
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
    // Relative search paths are taken from the resource root; the absolute one is used as it
    // stands.
    files->setSearchPaths({"first", "second", folder.path() + "/elsewhere"});

    struct Case {
        std::string name;
        std::string expected;  // relative to the folder; "" for not found
    };
    // both.txt exists in three places and the earliest search path wins; root_only.txt is found
    // only after all search paths have failed. The name "first" exists but is a folder, so it does
    // not count as a file.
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

    // The second argument puts the path at the front, so "second" now beats "first" although it
    // was already in the list.
    files->addSearchPath("second", true);
    EXPECT_EQ(files->getStringFromFile("both.txt"), "second");
    // An absolute name comes back unchanged even when nothing is there, so a non-empty result does
    // not prove that the file exists.
    EXPECT_EQ(files->fullPathForFilename("/no/such/file"), "/no/such/file");
    EXPECT_FALSE(files->isFileExist("/no/such/file"));
}

// Only the optional from getDataFromFile tells an empty file from a missing one; the string form
// gives an empty string for an absent file.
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
    // The folder is listed as a whole, so a temporary file left over from either write would show
    // up here.
    EXPECT_EQ(entries(), std::vector<std::string>{"save.txt"});
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The finished file must be readable by others, whatever mode was used while it was being
    // written.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(FileUtilsTest, AFailedWriteReturnsFalseAndKeepsTheOldFile) {
    put("blocker", "a plain file");
    const std::string path = folder.file("save.txt");
    ASSERT_TRUE(files->writeStringToFile("old", path));

    sorvel::test::LogCapture log;
    // The failures include a missing parent folder, a parent that is a plain file and a path
    // ending in a slash. Each of the four calls must log exactly one line.
    EXPECT_FALSE(files->writeStringToFile("x", folder.file("missing/save.txt")));
    EXPECT_FALSE(files->writeStringToFile("x", folder.file("blocker/save.txt")));
    EXPECT_FALSE(files->writeStringToFile("x", folder.path() + "/"));
    EXPECT_FALSE(files->writeStringToFile("x", ""));
    EXPECT_EQ(log.countPrefix("FileUtils: cannot write"), 4);

    // A write that fails half-way (file size limit, as a full disk would) keeps the old file.
    bool written = true;
    {
        // The block lifts the limit before anything else is written. The 64 KiB text passes the
        // 1024 byte limit part of the way through, so the write starts and then fails.
        sorvel::test::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.isActive());
        written = files->writeStringToFile(std::string(64 * 1024, 'x'), path);
    }
    EXPECT_FALSE(written);

    EXPECT_EQ(files->getStringFromFile(path), "old");
    std::vector<std::string> names = entries();
    std::sort(names.begin(), names.end());
    // The half-written temporary file must be gone too, not just the old contents kept.
    EXPECT_EQ(names, (std::vector<std::string>{"blocker", "save.txt"}));
}

TEST_F(FileUtilsTest, TheWriteListenerHearsOfWritesAndRemovalsThatSucceeded) {
    std::vector<std::string> heard;
    // The listener refers to a local vector, so it has to be cleared before the test returns.
    files->setWriteListener([&heard](const std::string& path) { heard.push_back(path); });
    const std::string path = folder.file("save.txt");
    sorvel::test::LogCapture log;
    EXPECT_TRUE(files->writeStringToFile("text", path));
    EXPECT_FALSE(files->writeStringToFile("x", folder.file("missing/save.txt")));
    EXPECT_TRUE(files->removeFile(path));
    EXPECT_FALSE(files->removeFile(path));
    files->setWriteListener({});
    EXPECT_TRUE(files->writeStringToFile("unheard", path));
    // One entry is for the write and one for the removal; the failed write and the second removal
    // are not reported.
    EXPECT_EQ(heard, (std::vector<std::string>{path, path}));
}

// What the target file held at each sync of a write, and whether the sync was of a folder.
struct Sync {
    // True when the descriptor being synced belonged to a folder.
    bool folder;
    std::string target;
};
// Kept at file scope because the hook is a plain function and can capture nothing. The test clears
// the list and sets the target before installing it.
std::vector<Sync> syncs;
std::string syncTarget;

// Reads the target by its path in the middle of the write, which shows whether the rename has
// happened yet. It still performs the real sync and returns its result, so the write goes on as
// usual.
int recordSync(int fd) {
    struct stat status {};
    const bool folder = ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
    syncs.push_back({folder, FileUtils::getInstance()->getStringFromFile(syncTarget)});
    return ::fsync(fd);
}

TEST_F(FileUtilsTest, AWriteSyncsItsDataBeforeTheRenameAndTheFolderAfterIt) {
    syncTarget = folder.file("settings.plist");
    // Written before the hook is installed, so its syncs are not in the list and there is an old
    // content to tell from the new.
    ASSERT_TRUE(files->writeStringToFile("old", syncTarget));
    syncs.clear();
    FileUtils::setSyncFunction(recordSync);
    const bool written = files->writeStringToFile("new", syncTarget);
    // Removed before the first assertion, since a failed one would leave the test with the hook
    // still in place.
    FileUtils::setSyncFunction(nullptr);
    ASSERT_TRUE(written);
    ASSERT_EQ(syncs.size(), 2u);
    // The data is on disk while the old file still stands; the rename is made durable after it.
    EXPECT_FALSE(syncs[0].folder);
    EXPECT_EQ(syncs[0].target, "old");
    EXPECT_TRUE(syncs[1].folder);
    EXPECT_EQ(syncs[1].target, "new");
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

    // The text stops after a key, with no value and no closing tags.
    put("damaged.plist", "<plist><dict><key>a</key>");
    sorvel::test::LogCapture log;
    EXPECT_TRUE(files->getValueMapFromFile(folder.file("damaged.plist")).empty());
    EXPECT_TRUE(files->getValueMapFromFile(folder.file("absent.plist")).empty());
    // A well-formed file with the wrong top-level type is treated like a damaged one: a list does
    // not read as a map, nor a map as a list.
    EXPECT_TRUE(files->getValueMapFromFile(folder.file("list.plist")).empty());
    EXPECT_TRUE(files->getValueVectorFromFile(path).empty());
    // Four reads fail, and each may log more than one line, so only a lower bound is checked.
    EXPECT_GE(log.lines().size(), 4u);
}

TEST_F(FileUtilsTest, WritablePathHasNoTrailingSlashAndIsCreated) {
    const std::string saved = files->getWritablePathSetting();
    files->setWritablePath(folder.path() + "/deeper/data//");
    EXPECT_EQ(files->getWritablePath(), folder.path() + "/deeper/data");
    EXPECT_TRUE(fs::is_directory(folder.path() + "/deeper/data"));

    // The player's own folder, as the desktop names it.
    files->setWritablePath(folder.path() + "/xdg/sorvel", true);
    EXPECT_EQ(files->getWritablePath(), folder.path() + "/xdg/sorvel");
    EXPECT_TRUE(fs::is_directory(folder.path() + "/xdg/sorvel"));
    // Saves are the player's own: nobody else may read the folders made for them.
    for (const char* made : {"/xdg", "/xdg/sorvel"}) {
        struct stat info {};
        ASSERT_EQ(::stat((folder.path() + made).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    files->setWritablePath(saved);
}

// A data folder the game did not make: in the way (a file of that name), or open to others.
// Only the player's own folder (the desktop's $XDG_DATA_HOME/sorvel) is closed; a folder set
// for the game is left as it is.
TEST_F(FileUtilsTest, AWritableFolderInTheWayIsSaidAndAnOpenOneIsClosed) {
    const std::string saved = files->getWritablePathSetting();
    struct Case {
        const char* name;
        const char* file;    // made as a plain file first, relative to the test's folder
        const char* folder;  // made as a folder with `mode` first
        mode_t mode;
        bool playerOnly;       // the player's own folder, or one set for the game
        const char* writable;  // the folder the game writes to, relative to the test's folder
        const char* line;      // the one line logged; "" for none
        mode_t after;          // the folder's mode afterwards; 0 when it is no folder
    };
    const Case cases[] = {
        {"a file of the folder's name", "a/sorvel", nullptr, 0, true, "a/sorvel",
         "FileUtils: cannot create the writable folder", 0},
        {"a file of a parent's name", "b", nullptr, 0, true, "b/sorvel",
         "FileUtils: cannot create the writable folder", 0},
        {"open to everybody", nullptr, "c/sorvel", 0777, true, "c/sorvel", "FileUtils: made", 0700},
        {"readable by the group", nullptr, "d/sorvel", 0750, true, "d/sorvel", "FileUtils: made",
         0700},
        {"the player's alone", nullptr, "e/sorvel", 0700, true, "e/sorvel", "", 0700},
        {"a folder set for the game", nullptr, "shared", 0777, false, "shared", "", 0777},
    };
    for (const Case& c : cases) {
        engine::resetLogOnce();
        if (c.file != nullptr) {
            put(c.file, "not a folder");
        }
        if (c.folder != nullptr) {
            fs::create_directories(folder.file(c.folder));
            ASSERT_EQ(::chmod(folder.file(c.folder).c_str(), c.mode), 0) << c.name;
        }
        files->setWritablePath(folder.file(c.writable), c.playerOnly);
        sorvel::test::LogCapture log;
        EXPECT_EQ(files->getWritablePath(), folder.file(c.writable)) << c.name;
        files->getWritablePath();
        EXPECT_EQ(log.lines().size(), *c.line == '\0' ? 0u : 1u)
            << c.name << testing::PrintToString(log.texts());
        if (*c.line != '\0') {
            EXPECT_EQ(log.countPrefix(c.line), 1) << c.name << testing::PrintToString(log.texts());
        }
        struct stat info {};
        const bool isFolder =
            ::stat(folder.file(c.writable).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        EXPECT_EQ(isFolder ? info.st_mode & 0777 : 0, c.after) << c.name;
    }
    files->setWritablePath(saved);
}

// A name is tried against the folder of the file that mentions it, then through the search paths.
// It may leave that folder, as ../images/art.png does, but not the resource root.
TEST_F(FileUtilsTest, NamesFoundInAResourceStayInsideTheResourceFolders) {
    put("res/fonts/page.png", "page");
    put("res/images/art.png", "art");
    put("res/interfaces/only_here.png", "searched");
    // This file really exists just above the root, so the refusals below depend on where a name
    // leads, not on a failed lookup.
    put("outside.png", "secret");
    files->setResourceRoot(folder.path() + "/res");
    files->setSearchPaths({"interfaces"});
    const std::string fonts = folder.path() + "/res/fonts/";

    struct Case {
        const char* name;
        const char* expected;  // relative to the folder; "" not found; null refused
    };
    const Case cases[] = {
        {"page.png", "res/fonts/page.png"},
        {"./page.png", "res/fonts/page.png"},
        {"../images/art.png", "res/images/art.png"},
        {"only_here.png", "res/interfaces/only_here.png"},
        {"missing.png", ""},
        {"../../outside.png", nullptr},
        {"../../../../../../../../proc/self/pagemap", nullptr},
        {"/dev/zero", nullptr},
        {"/etc/passwd", nullptr},
    };
    for (const Case& c : cases) {
        sorvel::test::LogCapture log;
        const std::optional<std::string> found = files->fullPathForReferencedFile(c.name, fonts);
        // A refusal has no value and logs one line, while a name that is allowed but missing gives
        // an empty string.
        if (c.expected == nullptr) {
            EXPECT_FALSE(found.has_value()) << c.name;
            EXPECT_EQ(log.countPrefix("FileUtils: refusing"), 1) << c.name;
            continue;
        }
        ASSERT_TRUE(found.has_value()) << c.name;
        EXPECT_EQ(*found, *c.expected == '\0' ? "" : folder.path() + "/" + c.expected) << c.name;
    }
    // A plain lookup may not climb out either.
    EXPECT_EQ(files->fullPathForFilename("../outside.png"), "");
    EXPECT_EQ(files->fullPathForFilename("fonts/../../outside.png"), "");
    // A path that stays inside is returned as it was joined, with its ".." still in it, so compare
    // such paths with care.
    EXPECT_EQ(files->fullPathForFilename("fonts/../images/art.png"),
              folder.path() + "/res/fonts/../images/art.png");
}

TEST_F(FileUtilsTest, ReadsOnlyRegularFilesUpToTheCap) {
    sorvel::test::LogCapture log;
    // A device would be read until memory runs out, a FIFO would block for ever.
    EXPECT_FALSE(files->getDataFromFile("/dev/zero").has_value());
    const std::string fifo = folder.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // No one opens the pipe for writing, so an ordinary blocking open would hang the test instead
    // of failing it.
    EXPECT_FALSE(files->getDataFromFile(fifo).has_value());
    EXPECT_EQ(log.countPrefix("FileUtils: "), 2);

    // A sparse file one byte past the cap costs no disk but would cost the memory.
    const std::string big = folder.file("big.bin");
    const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // Extending the file without writing leaves a hole, so only its reported size passes the cap.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(FileUtils::kMaxReadBytes + 1)), 0);
    ::close(fd);
    EXPECT_FALSE(files->getDataFromFile(big).has_value());
    EXPECT_EQ(log.countPrefix("FileUtils: " + big + " holds more than"), 1);
    // /proc files say they are empty; the cap holds on what is read.
    EXPECT_TRUE(files->getDataFromFile("/proc/self/status").has_value());
}

TEST_F(FileUtilsTest, TemporaryFilesOfDeadWritersGoWhenTheFolderIsNextWritten) {
    put("keep/notes.txt", "notes");
    const std::string dir = folder.path() + "/keep";
    const auto leave = [&](const std::string& name) {
        const int fd = ::open((dir + "/" + name).c_str(), O_WRONLY | O_CREAT, 0600);
        EXPECT_GE(fd, 0);
        return fd;
    };
    ::close(leave("game_3_0.sav.tmp-Ab12Cd"));
    ::close(leave("settings.plist.tmp-zzzzzz"));
    ::close(leave("notes.tmp-short"));  // not a name of ours
    ::close(leave("tmp-Ab12Cd"));
    // A write still running elsewhere holds its lock and keeps its file.
    const int live = leave("other.sav.tmp-LIVE01");
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    // The folder was first used by put() above, before these were left; a new process would
    // clean on its first write, which a fresh folder name stands in for here. Only the game's
    // own folder is cleaned.
    ASSERT_EQ(::rename(dir.c_str(), (dir + "2").c_str()), 0);
    const std::string savedWritable = files->getWritablePathSetting();
    files->setWritablePath(dir + "2");
    ASSERT_TRUE(files->writeStringToFile("saved", dir + "2/game_3_0.sav"));
    files->setWritablePath(savedWritable);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir + "2")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"game_3_0.sav", "notes.tmp-short", "notes.txt",
                                               "other.sav.tmp-LIVE01", "tmp-Ab12Cd"}));
    ::close(live);
}

// A picture written into a folder of the player's (--screenshot shots/shot.png) must not take
// with it what other programs keep there, whatever the names.
TEST_F(FileUtilsTest, OtherFoldersAreNeverCleaned) {
    const std::string shots = folder.path() + "/shots";
    ASSERT_EQ(::mkdir(shots.c_str(), 0755), 0);
    const std::vector<std::string> others = {"report.pdf.tmp-Ab12Cd", "shot.png.tmp-Zz99zz",
                                             "settings.plist.tmp-zzzzzz"};
    for (const std::string& name : others) {
        ::close(::open((shots + "/" + name).c_str(), O_WRONLY | O_CREAT, 0600));
    }
    ASSERT_NE(files->getWritablePath(), shots);
    ASSERT_TRUE(files->writeStringToFile("picture", shots + "/shot.png"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(shots)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = others;
    expected.push_back("shot.png");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

}  // namespace
