#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "DesktopProgram.h"

namespace sorvel::test {
namespace {

TEST_F(DesktopProgram, HelpListsTheOptions) {
    const ProcessResult result = run({"--help"});
    EXPECT_EQ(result.status, 0);
    for (const char* option : {"--size", "--seed", "--frames", "--screenshot", "--resources"}) {
        EXPECT_NE(result.output.find(option), std::string::npos) << option;
    }
}

TEST_F(DesktopProgram, WrongCommandLineIsAUsageError) {
    const ProcessResult result = run({"--size", "wide"});
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.output.find("usage"), std::string::npos) << result.output;
}

TEST_F(DesktopProgram, FramesWriteTheLastOneAsAPictureOfTheWindow) {
    const ProcessResult result = run({"--frames", "5", "--screenshot", shot()});
    ASSERT_EQ(result.status, 0) << result.output;
    const engine::Image image = picture(shot());
    EXPECT_EQ(image.getWidth(), 432);
    EXPECT_EQ(image.getHeight(), 768);
    // Saves go to a folder only the player can read.
    struct stat info {};
    ASSERT_EQ(::stat(dataFolder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(DesktopProgram, SizeChoosesTheWindow) {
    ASSERT_EQ(run({"--size", "300x600", "--frames", "2", "--screenshot", shot()}).status, 0);
    const engine::Image image = picture(shot());
    EXPECT_EQ(image.getWidth(), 300);
    EXPECT_EQ(image.getHeight(), 600);
}

TEST_F(DesktopProgram, ResizedWindowShowsTheBackgroundBesideTheLayout) {
    const engine::Image before = runScript("", 3);
    const engine::Image after = runScript("1 resize 864 768\n", 4);
    ASSERT_EQ(after.getWidth(), 864);
    ASSERT_EQ(after.getHeight(), 768);
    // The 432 pixel wide layout sits in the middle; beside it the screen's background goes on,
    // mirrored at the layout's edges, never black.
    const auto near = [](const Rgba& a, const Rgba& b) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (std::abs(a[i] - b[i]) > 2) {
                return false;
            }
        }
        return true;
    };
    for (int y : {10, 384, 760}) {
        EXPECT_TRUE(near(at(after, 216 - 5, y), at(before, 4, y))) << y;
        EXPECT_TRUE(near(at(after, 216 + 432 + 4, y), at(before, 427, y))) << y;
        EXPECT_GT(at(after, 100, y)[2], 50) << y;
        EXPECT_GT(at(after, 760, y)[2], 50) << y;
        EXPECT_EQ(at(after, 216 + 5, y), at(before, 5, y)) << y;
        EXPECT_EQ(at(after, 216 + 426, y), at(before, 426, y)) << y;
    }
}

TEST_F(DesktopProgram, MinimisedGameStandsStillUntilRestored) {
    // The splash hands over to the menu after one second of frames; minimised, no time passes.
    const std::string splash = folder.file("splash.png");
    const std::string still = folder.file("still.png");
    const engine::Image after =
        runScript("1 screenshot " + splash + "\n2 minimize\n2 focus-lost\n100 screenshot " + still +
                      "\n101 restore\n101 focus-gained\n",
                  200);
    EXPECT_EQ(picture(still).getData(), picture(splash).getData());
    EXPECT_NE(after.getData(), picture(splash).getData());
}

// The README's picture: the menu's buttons clicked through SDL, two moves played, the same
// balls for the same seed.
TEST_F(DesktopProgram, SeededGameIsTheSameBallForBall) {
    const std::string script = std::string(SORVEL_SOURCE_DIR) + "/docs/game-screen.input";
    auto play = [&](const char* seed, const std::string& shot) {
        // A fresh installation each time: no automatic save to resume.
        std::filesystem::remove_all(folder.path() + "/data");
        const ProcessResult result =
            run({"--seed", seed, "--frames", "450", "--script", script, "--screenshot", shot});
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_NE(logText().find("scene name = GameLayer"), std::string::npos) << logText();
        return picture(shot);
    };
    const engine::Image first = play("7", folder.file("first.png"));
    const engine::Image again = play("7", folder.file("again.png"));
    const engine::Image other = play("8", folder.file("other.png"));
    EXPECT_EQ(first.getData(), again.getData());
    EXPECT_NE(first.getData(), other.getData());
}

TEST_F(DesktopProgram, ClosingTheWindowEndsCleanlyWithTheSettingsSaved) {
    const std::string scriptPath = folder.file("quit.txt");
    std::ofstream(scriptPath) << "3 quit\n";
    const ProcessResult result = run({"--frames", "100000", "--script", scriptPath});
    EXPECT_EQ(result.status, 0) << result.output;
    struct stat info {};
    EXPECT_EQ(::stat((dataFolder() + "/settings.plist").c_str(), &info), 0) << result.output;
}

// Keys only once the game screen is open: the cursor comes up on the centre, goes down onto the
// seed's ball at (3, 4), selects it, goes three cells left and sends it there.
TEST_F(DesktopProgram, KeyboardPlaysAMove) {
    const std::string scriptPath = folder.file("keys.txt");
    std::ofstream(scriptPath) << "100 click 57 348\n150 click 259 470\n"
                                 "230 key down\n235 key down\n240 key return\n"
                                 "245 key left\n250 key left\n255 key left\n260 key space\n";
    const ProcessResult result = run({"--seed", "7", "--frames", "340", "--script", scriptPath});
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string log = logText();
    std::size_t touches = 0;
    for (auto at = log.find("GAME: TOUCH POINT"); at != std::string::npos;
         at = log.find("GAME: TOUCH POINT", at + 1)) {
        ++touches;
    }
    EXPECT_EQ(touches, 2u) << log;
    // A move saves the game it starts from.
    EXPECT_NE(log.find("Save game at:"), std::string::npos) << log;
}

// Under a file-size limit of 512 bytes the saves fail like on a full disk, and the game plays on.
TEST_F(DesktopProgram, AFileSizeLimitFailsTheSaveAndPlayGoesOn) {
    const std::string scriptPath = folder.file("keys.txt");
    std::ofstream(scriptPath) << "100 click 57 348\n150 click 259 470\n"
                                 "230 key down\n235 key down\n240 key return\n"
                                 "245 key left\n250 key left\n255 key left\n260 key space\n";
    // Verbose: the log file in the data folder is past the limit too.
    const ProcessResult result =
        run({"--verbose", "--seed", "7", "--frames", "340", "--script", scriptPath},
            {"/bin/sh", "-c", "ulimit -f 1 && exec \"$@\"", "sh"});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("Save game at:"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("File too large"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("GAME: TOUCH POINT"), std::string::npos) << result.output;
}

// A second copy on the same data folder says so and leaves the folder to the first.
TEST_F(DesktopProgram, ASecondCopyOnTheSameSavesSaysSoAndEnds) {
    std::filesystem::create_directories(dataFolder());
    const std::string settings = dataFolder() + "/settings.plist";
    std::ofstream(settings) << "the first copy's settings";
    const int first = ::open((dataFolder() + "/sorvel.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(first, 0);
    ASSERT_EQ(::flock(first, LOCK_EX), 0);
    const ProcessResult second = run({"--frames", "30"});
    EXPECT_NE(second.status, 0);
    EXPECT_NE(second.output.find("Sorvel is already running"), std::string::npos) << second.output;
    std::ifstream in(settings);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the first copy's settings");
    ::close(first);
    EXPECT_EQ(run({"--frames", "30"}).status, 0);
}

// The same move from a game controller alone, menu included: the D-pad shows the focus on the
// first mode, A picks it, the D-pad goes down to Load and over to Play, A plays; the game screen,
// entered from the controller, shows its cursor at once, which the D-pad moves and A presses;
// Start pauses.
TEST_F(DesktopProgram, ControllerPlaysFromTheMenuToAMoveAndPauses) {
    const std::string scriptPath = folder.file("pad.txt");
    std::ofstream(scriptPath) << "120 pad down\n125 pad a\n165 pad down\n170 pad right\n"
                                 "175 pad a\n265 pad down\n270 pad a\n"
                                 "275 pad left\n280 pad left\n285 pad left\n290 pad a\n"
                                 "380 pad start\n";
    const ProcessResult result = run({"--seed", "7", "--frames", "440", "--script", scriptPath});
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string log = logText();
    std::size_t touches = 0;
    for (auto at = log.find("GAME: TOUCH POINT"); at != std::string::npos;
         at = log.find("GAME: TOUCH POINT", at + 1)) {
        ++touches;
    }
    EXPECT_EQ(touches, 2u) << log;
    EXPECT_NE(log.find("Save game at:"), std::string::npos) << log;
    EXPECT_NE(log.find("scene name = PauseLayer"), std::string::npos) << log;
}

TEST_F(DesktopProgram, EscapeOnTheMenuQuitsCleanly) {
    const std::string scriptPath = folder.file("escape.txt");
    // Escape asks first; the arrows move to Quit and Return presses it.
    std::ofstream(scriptPath) << "120 key escape\n150 key right\n155 key right\n160 key return\n";
    const ProcessResult result = run({"--frames", "100000", "--script", scriptPath});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(logText().find("key back clicked"), std::string::npos) << logText();
    struct stat info {};
    EXPECT_EQ(::stat((dataFolder() + "/settings.plist").c_str(), &info), 0);
}

// Closing the window right after two moves keeps them: started again, Play shows the same board,
// counter and score.
TEST_F(DesktopProgram, QuittingAfterTwoMovesAndStartingAgainShowsTheSameBoard) {
    const std::string chooseAndPlay = "100 click 57 348\n150 click 259 470\n";
    const std::string before = folder.file("before.png");
    const std::string scriptPath = folder.file("two-moves.txt");
    std::ofstream(scriptPath) << chooseAndPlay
                              << "230 click 216 518\n240 click 84 518\n330 click 84 430\n"
                                 "340 click 128 385\n440 screenshot "
                              << before << "\n450 quit\n";
    const ProcessResult quit = run({"--seed", "7", "--frames", "100000", "--script", scriptPath});
    ASSERT_EQ(quit.status, 0) << quit.output;
    const engine::Image played = picture(before);
    const engine::Image resumed = runScript(chooseAndPlay, 260);
    ASSERT_EQ(played.getWidth(), resumed.getWidth());
    ASSERT_EQ(played.getHeight(), resumed.getHeight());
    // The top bar and the board: everything above the tray of next balls.
    int differing = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < played.getWidth(); ++x) {
            differing += at(played, x, y) != at(resumed, x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

// The terminal stays quiet through a game; the data folder's log file has the diagnostics, the
// path search's table among them. --verbose prints them as before.
TEST_F(DesktopProgram, AGameKeepsTheTerminalQuietAndTheDiagnosticsInTheLogFile) {
    const std::string script = std::string(SORVEL_SOURCE_DIR) + "/docs/game-screen.input";
    const ProcessResult quiet = run({"--seed", "7", "--frames", "450", "--script", script});
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "");
    const std::string log = logText();
    EXPECT_NE(log.find("I/sorvel: Save game at:"), std::string::npos) << log;
    EXPECT_NE(log.find("GAME: TOUCH POINT"), std::string::npos) << log;
    EXPECT_EQ(log.find("No such file or directory"), std::string::npos) << log;

    std::filesystem::remove_all(folder.path() + "/data");
    const ProcessResult verbose =
        run({"--verbose", "--seed", "7", "--frames", "450", "--script", script});
    ASSERT_EQ(verbose.status, 0) << verbose.output;
    EXPECT_NE(verbose.output.find("I/sorvel: Save game at:"), std::string::npos) << verbose.output;
    EXPECT_FALSE(std::filesystem::exists(dataFolder() + "/sorvel.log"));
}

TEST_F(DesktopProgram, BadScriptIsRefused) {
    const std::string scriptPath = folder.file("bad.txt");
    std::ofstream(scriptPath) << "0 dance\n";
    const ProcessResult result = run({"--frames", "3", "--script", scriptPath});
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.output.find("InputScript: line 1"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace sorvel::test
