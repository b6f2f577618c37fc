/*
 * Exercises the desktop layer against the real system: command-line parsing, the launch of an
 * external opener for addresses, and the lock on the data folder. Small shell scripts written into
 * a temporary folder take the opener's place and leave files behind, which the tests read to learn
 * what was run and with which arguments. The opener is a separate process, so a test must wait
 * until `runningChildren` drops to zero before it reads those files. `LogCapture` supplies the
 * messages that refusals and failures are expected to log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop/system/DataFolderLock.h"
#include "desktop/system/DesktopOptions.h"
#include "desktop/system/DesktopPlatform.h"
#include "headless/TemporaryFolder.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"

namespace sorvel::test {
namespace {

using desktop::DesktopOptions;

// One command line and what parsing it must give. The initial values are the expected defaults, so
// a row names just the fields it changes; rows are filled by position, so a new field belongs at
// the end.
struct OptionsCase {
    const char* name;
    std::vector<const char*> arguments;
    bool valid;
    int width = 432;
    int height = 768;
    long seed = -1;  // -1: none
    int frames = 0;
};

class DesktopOptionsParse : public testing::TestWithParam<OptionsCase> {};

TEST_P(DesktopOptionsParse, ReadsTheCommandLine) {
    const OptionsCase& c = GetParam();
    // The program's own name comes first, as in a real argv, and `arguments` holds what follows
    // it.
    std::vector<const char*> argv = {"sorvel"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string error;
    const auto options = DesktopOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_EQ(options.has_value(), c.valid) << error;
    // A refused command line must also explain itself, and there are no options to compare after
    // that.
    if (!c.valid) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(options->width, c.width);
    EXPECT_EQ(options->height, c.height);
    // An absent seed reads as -1 here, which matches the default in `OptionsCase`.
    EXPECT_EQ(options->seed.value_or(-1), c.seed);
    EXPECT_EQ(options->frames, c.frames);
}

// Refused rows leave the numbers at their defaults, since the test returns before comparing them.
const OptionsCase kOptionsCases[] = {
    {"Defaults", {}, true},
    {"Size", {"--size", "300x600"}, true, 300, 600},
    {"SeedAndFrames",
     {"--seed", "42", "--frames", "5", "--screenshot", "a.png"},
     true,
     432,
     768,
     42,
     5},
    {"ZeroSize", {"--size", "0x600"}, false},
    {"HugeSize", {"--size", "100000x600"}, false},
    {"SizeWithoutX", {"--size", "300"}, false},
    {"SizeWithJunk", {"--size", "300x600px"}, false},
    {"SeedNotANumber", {"--seed", "abc"}, false},
    {"NoFrames", {"--frames", "0"}, false},
    {"MissingValue", {"--seed"}, false},
    {"Unknown", {"--fullscreen"}, false},
    {"ScreenshotWithoutFrames", {"--screenshot", "a.png"}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, DesktopOptionsParse, testing::ValuesIn(kOptionsCases), CaseName());

// A stand-in for xdg-open that writes each argument it gets on a line of its own.
class DesktopPlatformTest : public testing::Test {
  protected:
    // Runs after `platform` is built, so the script need not exist at construction, only by the
    // first `openURL`. The file must be executable to be started as a program.
    void SetUp() override {
        opener = folder.file("opener");
        std::ofstream(opener) << "#!/bin/sh\nfor a; do printf '%s\\n' \"$a\"; done > "
                              << folder.file("opened") << "\n";
        ::chmod(opener.c_str(), 0755);
    }

    // Returns the arguments the opener received, one per element, or an empty vector when it never
    // ran and left no file.
    std::vector<std::string> opened() {
        // The opener runs on its own; wait for it.
        desktop::DesktopPlatform* p = &platform;
        // At most 200 waits of 10 ms, about two seconds, so a stuck opener fails the test instead
        // of hanging it.
        for (int i = 0; i < 200 && p->runningChildren() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(folder.file("opened"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // Declaration order matters: `platform` takes its opener's path from `folder`, so `folder` has
    // to be built first and outlive it.
    LogCapture log;
    engine::headless::TemporaryFolder folder{false};
    std::string opener;
    desktop::DesktopPlatform platform{folder.path() + "/opener"};
};

TEST_F(DesktopPlatformTest, AddressIsOneArgumentThatNoShellReads) {
    // Holds a space, both kinds of quote, `;`, `&` and two forms of command substitution. A shell
    // reading it would split it or run the `touch`, which creates the file "owned".
    const std::string address =
        "https://example.org/a b?x=1&y=$(touch " + folder.file("owned") + ");'\"`id`";
    ASSERT_TRUE(platform.openURL(address));
    // One element means the address arrived whole, with the space and quotes intact.
    EXPECT_EQ(opened(), (std::vector<std::string>{address}));
    struct stat info {};
    EXPECT_NE(::stat(folder.file("owned").c_str(), &info), 0);
}

TEST_F(DesktopPlatformTest, OpenerGetsOnlyTheStandardDescriptors) {
    const std::string lister = folder.file("lister");
    // The script lists its own descriptors: `$$` is the shell's process number.
    std::ofstream(lister) << "#!/bin/sh\nls /proc/$$/fd > " << folder.file("fds") << "\n";
    ::chmod(lister.c_str(), 0755);
    // A descriptor without close-on-exec, as libraries leave them (high, clear of the shell's).
    const int open = ::dup2(0, 57);
    ASSERT_EQ(open, 57);
    desktop::DesktopPlatform listing(lister);
    ASSERT_TRUE(listing.openURL("https://example.org"));
    for (int i = 0; i < 200 && listing.runningChildren() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(open);
    std::ifstream in(folder.file("fds"));
    std::vector<std::string> fds;
    for (std::string fd; in >> fd;) {
        fds.push_back(fd);
    }
    // An empty list would pass the count below without proving anything.
    ASSERT_FALSE(fds.empty());
    EXPECT_EQ(std::count(fds.begin(), fds.end(), std::to_string(open)), 0)
        << testing::PrintToString(fds);
}

TEST_F(DesktopPlatformTest, AddressThatReadsAsAnOptionIsRefused) {
    EXPECT_FALSE(platform.openURL("--manual"));
    // The refusal is logged once, so it can be told from a failed start.
    EXPECT_EQ(log.countPrefix("DesktopPlatform: refused"), 1);
}

TEST_F(DesktopPlatformTest, AppLinkFailsAtOnceWithoutTheOpener) {
    // The menu's social item tries the app's link first and opens the web page when it fails.
    EXPECT_FALSE(platform.openURL("fb://page/123456789012345"));
    EXPECT_EQ(log.countPrefix("DesktopPlatform: no application here"), 1);
    // Nothing was started, so there is no child to wait for and no file from the opener; the web
    // address afterwards shows that the same platform still works.
    EXPECT_EQ(platform.runningChildren(), 0u);
    EXPECT_TRUE(opened().empty());
    ASSERT_TRUE(platform.openURL("http://example.org/page"));
    EXPECT_EQ(opened(), (std::vector<std::string>{"http://example.org/page"}));
}

TEST_F(DesktopPlatformTest, MissingOpenerReportsFailure) {
    desktop::DesktopPlatform nowhere(folder.file("no-such-program"));
    EXPECT_FALSE(nowhere.openURL("https://example.org"));
    EXPECT_EQ(log.countPrefix("DesktopPlatform: cannot start"), 1);
}

// The opener is looked up in the absolute folders of PATH only: an empty or relative entry (the
// current folder) must never start a program somebody left there.
TEST_F(DesktopPlatformTest, OpenerIsFoundByAbsolutePathOnly) {
    const std::string here = folder.path() + "/here";
    const std::string bin = folder.path() + "/bin";
    ASSERT_EQ(::mkdir(here.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(bin.c_str(), 0755), 0);
    // The decoy: if it is ever started it leaves the file "planted", which the loop looks for
    // after each launch.
    std::ofstream(here + "/xdg-open") << "#!/bin/sh\ntouch " << folder.file("planted") << "\n";
    ::chmod((here + "/xdg-open").c_str(), 0755);
    // The program that should be found is the fixture's script under the name xdg-open, so
    // `opened()` can read its output.
    ASSERT_EQ(::symlink(opener.c_str(), (bin + "/xdg-open").c_str()), 0);

    const char* savedPath = std::getenv("PATH");
    const std::string restorePath = savedPath != nullptr ? savedPath : "";
    char savedFolder[4096];
    ASSERT_NE(::getcwd(savedFolder, sizeof savedFolder), nullptr);
    // Standing in the decoy's folder makes an empty or "." entry of PATH lead straight to it.
    ASSERT_EQ(::chdir(here.c_str()), 0);
    for (const std::string& path :
         {":" + bin, ".:" + bin, "here:" + bin, bin + "::", "/nowhere::" + bin}) {
        ::unlink(folder.file("opened").c_str());
        ::setenv("PATH", path.c_str(), 1);
        // Built after PATH is set, so the lookup works with this round's value.
        desktop::DesktopPlatform standard;
        EXPECT_TRUE(standard.openURL("https://example.org/" + std::to_string(path.size()))) << path;
        // `opened()` waits for the children of the fixture's `platform`, not for those of
        // `standard`, so they are waited for here.
        for (int i = 0; i < 200 && standard.runningChildren() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        struct stat info {};
        EXPECT_NE(::stat(folder.file("planted").c_str(), &info), 0) << "PATH=" << path;
        EXPECT_EQ(opened(),
                  (std::vector<std::string>{"https://example.org/" + std::to_string(path.size())}))
            << "PATH=" << path;
        ::unlink(folder.file("planted").c_str());
    }
    ::setenv("PATH", ".", 1);
    // The decoy is the one candidate left, and the launch must fail rather than use it.
    desktop::DesktopPlatform none;
    EXPECT_FALSE(none.openURL("https://example.org"));
    EXPECT_EQ(log.countPrefix("DesktopPlatform: cannot start xdg-open"), 1);
    ::setenv("PATH", restorePath.c_str(), 1);
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow.
    ASSERT_EQ(::chdir(savedFolder), 0);
}

// One copy of the game per data folder; the lock goes with its holder.
TEST(DataFolderLockTest, OneHolderAtATime) {
    using State = desktop::DataFolderLock::State;
    engine::headless::TemporaryFolder folder{false};
    // Held through a pointer so that `reset` can release the lock in the middle of the test.
    auto first = std::make_unique<desktop::DataFolderLock>(folder.path());
    EXPECT_EQ(first->getState(), State::Held);
    // A second lock counts as another holder even within the same process. The temporary is gone
    // by the end of the statement.
    EXPECT_EQ(desktop::DataFolderLock(folder.path()).getState(), State::Taken);
    first.reset();
    EXPECT_EQ(desktop::DataFolderLock(folder.path()).getState(), State::Held);
    LogCapture log;
    // A folder that does not exist is told apart from one in use: the state is `Unlockable`, not
    // `Taken`, and one line is logged.
    EXPECT_EQ(desktop::DataFolderLock(folder.path() + "/missing").getState(), State::Unlockable);
    EXPECT_EQ(log.countPrefix("DataFolderLock: cannot open"), 1);
}

}  // namespace
}  // namespace sorvel::test
