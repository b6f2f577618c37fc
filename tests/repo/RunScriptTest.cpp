/*
 * Runs copies of the repository's ./run and .ci/run in a temporary folder where stub programs take
 * the place of the system's, and compares the commands those stubs log with the expected ones. The
 * fixture builds the folder afresh for each test. A test then sets the scene with state files,
 * FAKE_ variables and added or removed programs, runs a script and takes the log, which also
 * empties it. What one run leaves behind, such as installed packages and a configured build
 * folder, is there for the next run in the same test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "headless/TemporaryFolder.h"
#include "support/CaseName.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using sorvel::test::runProcess;

// Stand-ins for the system programs ./run calls. Each one appends what it was asked to
// $FAKE_ROOT/log, so a test reads back exactly what an install and a build would have done.
// dpkg-query reports a package missing when it is listed in $FAKE_ROOT/missing and apt-get has
// not installed it since; apt only knows versions once $FAKE_ROOT/lists exists, which a refresh
// makes unless $FAKE_ROOT/unreachable says the package sources cannot be reached. The source
// lists are always there.
struct Stub {
    const char* name;
    // The body only; addStub puts the interpreter line in front.
    const char* script;
};

// In dpkg-query the idle loop leaves the last argument, the package name, in $last. Installing
// through apt-get exits with 100 while the lists are absent, and otherwise records each argument
// that does not start with a dash. The sudo stub logs just the first word, then runs the whole
// command with FAKE_UID=0. Given --preset, cmake leaves a build.ninja and a cache holding the
// warning setting, so a later run finds a configured build.
const Stub kStubs[] = {
    {"id", "echo \"${FAKE_UID:-0}\"\n"},
    {"nproc", "echo 2\n"},
    {"dpkg-query",
     "for last; do :; done\n"
     "if grep -qx \"$last\" \"$FAKE_ROOT/missing\" && "
     "! grep -qx \"$last\" \"$FAKE_ROOT/installed\"; then exit 1; fi\n"
     "printf 'install ok installed'\n"},
    {"apt-cache",
     "if [ \"$1\" = showsrc ]; then echo 'Package: zlib'; exit 0; fi\n"
     "if [ -e \"$FAKE_ROOT/lists\" ]; then echo '  Candidate: 1.0'; "
     "else echo '  Candidate: (none)'; fi\n"},
    {"apt-get",
     "echo \"apt-get $* (uid ${FAKE_UID:-0})\" >> \"$FAKE_ROOT/log\"\n"
     "case \"$1\" in\n"
     "  update) [ -e \"$FAKE_ROOT/unreachable\" ] || touch \"$FAKE_ROOT/lists\" ;;\n"
     "  install) [ -e \"$FAKE_ROOT/lists\" ] || exit 100\n"
     "    shift; for p; do case \"$p\" in -*) ;; *) echo \"$p\" >> \"$FAKE_ROOT/installed\" ;; "
     "esac; done ;;\n"
     "esac\n"},
    {"sudo", "echo \"sudo $1\" >> \"$FAKE_ROOT/log\"\nFAKE_UID=0 exec \"$@\"\n"},
    {"cmake",
     "echo \"cmake $*\" >> \"$FAKE_ROOT/log\"\n"
     "if [ \"$1\" = --preset ]; then\n"
     "  mkdir -p \"build/$2\" && touch \"build/$2/build.ninja\"\n"
     "  werror=OFF; case \"$*\" in *ERRORS=ON*) werror=ON ;; esac\n"
     "  echo \"SORVEL_WARNINGS_AS_ERRORS:BOOL=$werror\" > \"build/$2/CMakeCache.txt\"\n"
     "fi\n"},
    {"npm", "exit 0\n"},
    {"ctest", "echo \"ctest $*\" >> \"$FAKE_ROOT/log\"\nexit \"${FAKE_CTEST_STATUS:-0}\"\n"},
};

// The real tools the script and the stubs need besides those above.
const char* const kRealTools[] = {"bash", "dirname", "grep", "sed", "touch", "mkdir"};

// Expected log lines, compared whole. The 2 after --parallel is the answer of the nproc stub.
const char* const kConfigure = "cmake --preset debug -DSORVEL_WARNINGS_AS_ERRORS=OFF";
const char* const kConfigureCi = "cmake --preset debug -DSORVEL_WARNINGS_AS_ERRORS=ON";
const char* const kBuild = "cmake --build --preset debug --parallel 2";
const char* const kTest = "ctest --preset debug --parallel 2";
const char* const kConfigureReleaseCi = "cmake --preset release -DSORVEL_WARNINGS_AS_ERRORS=ON";
const char* const kBuildRelease = "cmake --build --preset release --parallel 2";
const char* const kTestRelease = "ctest --preset release --parallel 2";
const char* const kInstall = "apt-get install -y --no-install-recommends cmake libgtest-dev";

// A copy of ./run and .ci/run in a temporary folder whose PATH holds only the stubs and a few
// real tools, so nothing is installed or built for real.
class RunScript : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no script is run
        // without its folder.
        ASSERT_TRUE(folder.isValid());
        root = folder.path();
        fs::create_directories(root + "/bin");
        fs::create_directories(root + "/.ci");
        fs::copy_file(std::string(SORVEL_SOURCE_DIR) + "/run", root + "/run");
        fs::copy_file(std::string(SORVEL_SOURCE_DIR) + "/.ci/run", root + "/.ci/run");
        for (const Stub& stub : kStubs) {
            addStub(stub.name, stub.script);
        }
        for (const char* tool : kRealTools) {
            for (const char* dir : {"/usr/bin/", "/bin/"}) {
                if (::access((dir + std::string(tool)).c_str(), X_OK) == 0) {
                    fs::create_symlink(dir + std::string(tool), root + "/bin/" + tool);
                    // The first directory that has the tool wins. Without the break, a tool found
                    // in both would make the second create_symlink throw, because the link exists.
                    break;
                }
            }
        }
        // The default scene: two packages are missing and there are no package lists, so a first
        // run has to refresh and then install.
        write("missing", "cmake\nlibgtest-dev\n");
        write("installed", "");
        write("log", "");
    }

    // Replaces a stub of the same name, and may leave bin/ through a name such as
    // "../platform/web/build.sh". The mode is set because a file written through a stream is not
    // executable.
    void addStub(const std::string& name, const std::string& script) {
        write("bin/" + name, "#!/bin/sh\n" + script);
        ::chmod((root + "/bin/" + name).c_str(), 0755);
    }
    // The PATH holds nothing but bin/, so the script then finds no such command, even if the
    // machine has it.
    void removeTool(const std::string& name) { fs::remove(root + "/bin/" + name); }

    // Replaces the whole file. The folder must exist: a stream creates none, and its failure would
    // go unnoticed here.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(root + "/" + name) << text;
    }

    // Runs `script` with `arguments` in a clean environment; `extra` adds NAME=value entries.
    sorvel::test::ProcessResult run(const std::string& script,
                                    const std::vector<std::string>& arguments,
                                    const std::vector<std::string>& extra = {}) {
        // With -i nothing of the caller's environment gets through, so a CI variable on the build
        // machine cannot change the expected commands. The NAME=value words must come before the
        // program, and bash is given by its full path so that it does not depend on the reduced
        // PATH.
        std::vector<std::string> words = {"/usr/bin/env", "-i", "PATH=" + root + "/bin",
                                          "HOME=" + root, "FAKE_ROOT=" + root};
        words.insert(words.end(), extra.begin(), extra.end());
        words.insert(words.end(), {"/bin/bash", root + "/" + script});
        words.insert(words.end(), arguments.begin(), arguments.end());
        return runProcess(words);
    }

    // The log lines written since the last call.
    std::vector<std::string> takeLog() {
        std::ifstream in(root + "/log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        write("log", "");
        return lines;
    }

    engine::headless::TemporaryFolder folder{false};
    std::string root;
};

using Log = std::vector<std::string>;

struct InstallCase {
    const char* name;
    // True replaces the list of missing packages that SetUp wrote.
    bool allInstalled;
    std::vector<std::string> files;  // "lists": the package lists are there; "unreachable"
    const char* uid;                 // "0": root
    std::vector<std::string> withoutTools;
    bool succeeds;
    // The whole expected log, also for a run that fails: it shows how far the script got.
    Log log;
    const char* says;  // a text the output must hold
};

// The fixture is a testing::Test already, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RunInstall : public RunScript, public testing::WithParamInterface<InstallCase> {};

TEST_P(RunInstall, ChecksInstallsThenBuildsAndTests) {
    const InstallCase& c = GetParam();
    if (c.allInstalled) {
        write("missing", "");
    }
    for (const std::string& file : c.files) {
        // The stubs test for these files with -e, so their existence counts and not their text.
        write(file, "");
    }
    for (const std::string& tool : c.withoutTools) {
        removeTool(tool);
    }
    const auto result = run("run", {"test"}, {std::string("FAKE_UID=") + c.uid});
    EXPECT_EQ(result.status == 0, c.succeeds) << result.output;
    EXPECT_EQ(takeLog(), c.log) << result.output;
    EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
}

// The apt-get stub appends the uid to its line. This has to stand above kInstallCases, which
// copies it at start-up.
const std::string kInstallAsRoot = std::string(kInstall) + " (uid 0)";

// UserThroughSudo starts as uid 1000 without lists: each apt-get call goes through sudo, which
// logs its own line first, and apt-get then reports uid 0. In UnknownPackage the refresh is logged
// but makes no lists, so the install exits with 100 and no cmake line may follow.
const InstallCase kInstallCases[] = {
    {"NothingMissing", true, {}, "0", {}, true, {kConfigure, kBuild, kTest}, ""},
    {"MissingWithLists",
     false,
     {"lists"},
     "0",
     {},
     true,
     {kInstallAsRoot, kConfigure, kBuild, kTest},
     "installing cmake libgtest-dev"},
    {"MissingWithoutLists",
     false,
     {},
     "0",
     {},
     true,
     {"apt-get update (uid 0)", kInstallAsRoot, kConfigure, kBuild, kTest},
     ""},
    {"UserThroughSudo",
     false,
     {},
     "1000",
     {},
     true,
     {"sudo apt-get", "apt-get update (uid 0)", "sudo apt-get", kInstallAsRoot, kConfigure, kBuild,
      kTest},
     ""},
    {"UserWithoutSudo", false, {"lists"}, "1000", {"sudo"}, false, {}, "cmake libgtest-dev"},
    {"NoApt", false, {"lists"}, "0", {"apt-get"}, false, {}, "cmake libgtest-dev"},
    {"NoDpkg", false, {"lists"}, "0", {"dpkg-query"}, false, {}, "libgtest-dev"},
    // A package apt cannot find even after a refresh stops the run before any build.
    {"UnknownPackage",
     false,
     {"unreachable"},
     "0",
     {},
     false,
     {"apt-get update (uid 0)", kInstallAsRoot},
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, RunInstall, testing::ValuesIn(kInstallCases),
                         sorvel::test::CaseName());

TEST_F(RunScript, SecondRunInstallsAndConfiguresNothing) {
    ASSERT_EQ(run("run", {"test"}).status, 0);
    EXPECT_EQ(takeLog(),
              (Log{"apt-get update (uid 0)", kInstallAsRoot, kConfigure, kBuild, kTest}));
    // By now the packages are in the installed file, and the build folder has its build.ninja and
    // a cache that says OFF, so only the build and the tests remain.
    ASSERT_EQ(run("run", {"test"}).status, 0);
    EXPECT_EQ(takeLog(), (Log{kBuild, kTest}));
    // Only a change of the CI warning setting configures again.
    ASSERT_EQ(run("run", {"test"}, {"CI=true"}).status, 0);
    EXPECT_EQ(takeLog(), (Log{kConfigureCi, kBuild, kTest}));
}

// apt-cache's real answer is long: a check that stops reading at the first line must not take
// its SIGPIPE for "no source lists", or every run would need the network and root.
TEST_F(RunScript, ALongSourceListAnswerNeedsNoRefreshAndNoRoot) {
    write("missing", "");
    // Takes the place of the short stub from SetUp. Its 20000 rounds write 29 bytes each, about
    // 580 kB, more than a pipe normally buffers, so a reader that stops early leaves the stub
    // still writing.
    addStub("apt-cache",
            "if [ \"$1\" = showsrc ]; then i=0; while [ $i -lt 20000 ]; do "
            "echo 'Package: zlib'; echo 'Binary: zlib1g'; i=$((i+1)); done; exit 0; fi\n"
            "echo '  Candidate: 1.0'\n");
    // As uid 1000 without sudo, the script has no way to become root if it wrongly decides to
    // refresh.
    removeTool("sudo");
    // The first round meets a fresh folder, the second a configured one; neither may touch the
    // package tools.
    for (int round = 0; round < 2; ++round) {
        const auto result = run("run", {"test"}, {"FAKE_UID=1000"});
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(result.output.find("deb-src"), std::string::npos) << result.output;
        const Log log = takeLog();
        // Counts only the package commands, because the rest of the log differs between the
        // rounds: the first one also configures.
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& line) {
                                    return line.rfind("apt-get", 0) == 0 ||
                                           line.rfind("sudo", 0) == 0;
                                }),
                  0)
            << testing::PrintToString(log);
    }
}

TEST_F(RunScript, HalfDoneConfigureIsRunAgain) {
    write("missing", "");
    fs::create_directories(root + "/build/debug");
    // The cache already holds the wanted setting, but the build.ninja that a finished configure
    // leaves is absent, so the cache alone must not count as configured.
    write("build/debug/CMakeCache.txt", "SORVEL_WARNINGS_AS_ERRORS:BOOL=OFF\n");
    ASSERT_EQ(run("run", {"test"}).status, 0);
    EXPECT_EQ(takeLog(), (Log{kConfigure, kBuild, kTest}));
}

TEST_F(RunScript, ExtraArgumentsGoToCtest) {
    write("missing", "");
    ASSERT_EQ(run("run", {"test"}).status, 0);
    // Drops the lines of the first run, which configured; the comparison below is about the second
    // run alone.
    takeLog();
    ASSERT_EQ(run("run", {"test", "-R", "Game"}).status, 0);
    EXPECT_EQ(takeLog(), (Log{kBuild, std::string(kTest) + " -R Game"}));
}

TEST_F(RunScript, PlayBuildsTheReleaseGameAndPassesItsArguments) {
    write("missing", "");
    // Stands in for the program the release build makes.
    fs::create_directories(root + "/build/release");
    // The cmake stub makes no program, so it must be in place before the run for play to have
    // something to start.
    write("build/release/sorvel", "#!/bin/sh\necho \"sorvel $*\" >> \"$FAKE_ROOT/log\"\n");
    ::chmod((root + "/build/release/sorvel").c_str(), 0755);
    const auto result = run("run", {"play", "--seed", "7", "--size", "300x600"});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(takeLog(), (Log{"cmake --preset release -DSORVEL_WARNINGS_AS_ERRORS=OFF",
                              "cmake --build --preset release --parallel 2 --target sorvel",
                              "sorvel --seed 7 --size 300x600"}));
}

TEST_F(RunScript, PlayInstallsWhatIsMissingFirst) {
    fs::create_directories(root + "/build/release");
    write("build/release/sorvel", "#!/bin/sh\necho sorvel >> \"$FAKE_ROOT/log\"\n");
    ::chmod((root + "/build/release/sorvel").c_str(), 0755);
    ASSERT_EQ(run("run", {"play"}).status, 0);
    const Log log = takeLog();
    // Calling front or back on an empty log would be undefined, so the test has to stop here in
    // that case.
    ASSERT_FALSE(log.empty());
    // Only the two ends are compared, which is enough to show that the packages come before the
    // game starts.
    EXPECT_EQ(log.front(), "apt-get update (uid 0)");
    EXPECT_EQ(log.back(), "sorvel");
}

TEST_F(RunScript, WebBuildsTheBrowserReleaseOnly) {
    write("missing", "");
    fs::create_directories(root + "/platform/web");
    addStub("../platform/web/build.sh", "echo \"build.sh $*\" >> \"$FAKE_ROOT/log\"\n");
    const auto result = run("run", {"web", "--build-only"});
    ASSERT_EQ(result.status, 0) << result.output;
    // The stub prints a space and then its arguments, so the line ending in a space shows that
    // build.sh got none: --build-only is not passed on. No cmake line may appear either.
    EXPECT_EQ(takeLog(), Log{"build.sh "});
}

TEST_F(RunScript, NodeAndNpmAreInstalledOnlyWhenNpmIsMissing) {
    // Both packages count as missing for dpkg-query while the npm stub is on the PATH, so the
    // first run shows that the program decides and not the package.
    write("missing", "nodejs\nnpm\n");
    write("lists", "");
    ASSERT_EQ(run("run", {"test"}).status, 0);
    EXPECT_EQ(takeLog(), (Log{kConfigure, kBuild, kTest}));
    // With the command gone, both packages are installed. The lists are there, so no refresh is
    // logged, and the build folder of the first run needs no new configure.
    removeTool("npm");
    ASSERT_EQ(run("run", {"test"}).status, 0);
    EXPECT_EQ(takeLog(), (Log{"apt-get install -y --no-install-recommends nodejs npm (uid 0)",
                              kBuild, kTest}));
}

TEST_F(RunScript, UnknownOrNoCommandIsAUsageError) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"build"}}) {
        const auto result = run("run", arguments);
        EXPECT_NE(result.status, 0) << result.output;
        EXPECT_NE(result.output.find("usage"), std::string::npos) << result.output;
    }
    // Read once after both runs: neither may have reached a program that logs.
    EXPECT_EQ(takeLog(), Log{});
}

TEST_F(RunScript, CiRunsTheTestsWithWarningsAsErrorsAndFailsWithThem) {
    write("missing", "");
    // The environment holds no CI variable here, so the ON in the expected lines comes from
    // .ci/run itself.
    EXPECT_EQ(run(".ci/run", {}).status, 0);
    EXPECT_EQ(takeLog(),
              (Log{kConfigureCi, kBuild, kTest, kConfigureReleaseCi, kBuildRelease, kTestRelease}));
    // A failure of the debug suite stops the run before the release build.
    EXPECT_NE(run(".ci/run", {}, {"FAKE_CTEST_STATUS=8"}).status, 0);
    // Both builds were configured by the first run, so the log starts with the debug build, and it
    // ends at the tests that exit with 8.
    EXPECT_EQ(takeLog(), (Log{kBuild, kTest}));
}

TEST_F(RunScript, TestReleaseRunsTheSuiteInTheOptimisedBuild) {
    write("missing", "");
    ASSERT_EQ(run("run", {"test-release", "-R", "Game"}).status, 0);
    EXPECT_EQ(takeLog(), (Log{"cmake --preset release -DSORVEL_WARNINGS_AS_ERRORS=OFF",
                              kBuildRelease, std::string(kTestRelease) + " -R Game"}));
    // A failing ctest must make the script fail too; the status alone is checked here.
    EXPECT_NE(run("run", {"test-release"}, {"FAKE_CTEST_STATUS=8"}).status, 0);
}

}  // namespace
