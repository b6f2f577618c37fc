/*
 * Drives the desktop log against a real temporary folder and reads back what reached the disk and
 * the terminal. A `std::tmpfile` handed to `setTerminal` plays the terminal, so its text can be
 * compared exactly, while nullptr goes in where that output does not matter. The cases cover which
 * levels go where, the size cap with its older file, and a folder that cannot be written.
 */
#include "desktop/system/DesktopLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Log.h"
#include "headless/TemporaryFolder.h"

namespace sorvel::test {
namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string terminalText(std::FILE* terminal) {
    std::fflush(terminal);
    std::rewind(terminal);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, terminal) != nullptr) {
        text += buffer;
    }
    return text;
}

TEST(DesktopLog, KeepsEveryLineAndShowsOnlyWarningsAndErrors) {
    engine::headless::TemporaryFolder folder;
    std::FILE* terminal = std::tmpfile();
    ASSERT_NE(terminal, nullptr);
    {
        // The inner scope destroys the log before the file is read back below.
        desktop::DesktopLog log(folder.path());
        log.setTerminal(terminal);
        log.install();
        engine::log("Open game from file: %s", "game_0_1.sav");
        engine::logDebug("a detail");
        engine::logWarning("no resource folder");
        engine::logError("Assert failed: x");
        // The path search's table goes to standard output: into the file, in order.
        std::printf("   0 1 2\n");
        engine::log("after the table");
    }
    const std::string file = contents(folder.path() + "/sorvel.log");
    for (const char* line : {"I/sorvel: Open game from file: game_0_1.sav", "D/sorvel: a detail",
                             "W/sorvel: no resource folder", "E/sorvel: Assert failed: x"}) {
        EXPECT_NE(file.find(line), std::string::npos) << line << "\n" << file;
    }
    // A missing table makes the first `find` return npos, the largest value, so the comparison
    // fails then too.
    EXPECT_LT(file.find("   0 1 2\n"), file.find("after the table")) << file;
    EXPECT_EQ(terminalText(terminal), "W/sorvel: no resource folder\nE/sorvel: Assert failed: x\n");
    std::fclose(terminal);
}

TEST(DesktopLog, StaysUnderItsCapKeepingTheNewestLines) {
    engine::headless::TemporaryFolder folder;
    // The 2000 messages alone come to 18890 bytes, over four times this cap, so the log has to
    // drop old lines on the way.
    constexpr std::size_t kCap = 4096;
    desktop::DesktopLog log(folder.path(), kCap);
    log.setTerminal(nullptr);
    for (int i = 0; i < 2000; ++i) {
        log.writeLine(engine::LogLevel::Info, "sorvel", "line " + std::to_string(i));
        ASSERT_LE(std::filesystem::file_size(log.path()), kCap) << i;
    }
    EXPECT_LE(std::filesystem::file_size(log.oldPath()), kCap);
    EXPECT_NE(contents(log.path()).find("line 1999\n"), std::string::npos);
    // A piece bigger than the cap keeps its end.
    const std::string huge(3 * kCap, 'x');
    // The 4 counts the bytes of "end\n"; the joined string lives until the call returns.
    log.write((huge + "end\n").data(), huge.size() + 4);
    EXPECT_LE(std::filesystem::file_size(log.path()), kCap);
    EXPECT_NE(contents(log.path()).find("xend\n"), std::string::npos);
}

TEST(DesktopLog, AFolderThatCannotBeWrittenLosesTheLinesNotTheGame) {
    desktop::DesktopLog log("/nonexistent/sorvel-log-folder");
    log.setTerminal(nullptr);
    log.writeLine(engine::LogLevel::Error, "sorvel", "nowhere to go");
    EXPECT_FALSE(std::filesystem::exists(log.path()));
}

}  // namespace
}  // namespace sorvel::test
