#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "desktop/system/DesktopLog.h"
#include "headless/TemporaryFolder.h"
#include "scenes/ScreenFlowFixture.h"

namespace {

// The desktop's log file through many games played by the harness: it keeps the diagnostics,
// stays under its cap, and the terminal hears nothing from a normal game.
class LogOverManyGamesTest : public sorvel::test::ScreenFlowFixture {};

TEST_F(LogOverManyGamesTest, AThousandGamesStayUnderTheCapWithAQuietTerminal) {
    constexpr int kGames = 1000;
    constexpr GameMode kModes[] = {MoveMode, TimeMode, ActionMode, EndlessMode};
    ASSERT_NE(toMenu(), nullptr);
    engine::headless::TemporaryFolder folder;
    std::FILE* terminal = std::tmpfile();
    ASSERT_NE(terminal, nullptr);
    auto desktopLog = std::make_unique<desktop::DesktopLog>(folder.path());
    desktopLog->setTerminal(terminal);
    desktopLog->install();
    const std::string path = desktopLog->path();
    const std::string oldPath = desktopLog->oldPath();
    std::uintmax_t biggest = 0;
    int played = 0;
    for (; played < kGames; ++played) {
        GameLayer* layer = playMode(kModes[played % 4]);
        if (layer == nullptr || !playOneMove(layer)) {
            break;
        }
        advance(1.5);
        tapConfirmAndSlide("buttonFinish");
        tapAndSlide("buttonDone");
        if (screenAs<MenuLayer>() == nullptr) {
            break;
        }
        biggest = std::max(biggest, std::filesystem::file_size(path));
    }
    desktopLog.reset();  // standard output and the log sink back as they were

    EXPECT_EQ(played, kGames);
    EXPECT_LE(biggest, desktop::DesktopLog::kCapBytes);
    // It did fill up and rotate, and the newest file still has the diagnostics.
    ASSERT_TRUE(std::filesystem::exists(oldPath));
    EXPECT_LE(std::filesystem::file_size(oldPath), desktop::DesktopLog::kCapBytes);
    std::FILE* file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    std::string text(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    EXPECT_NE(text.find("Save game at:"), std::string::npos);
    // Not a line on the terminal.
    EXPECT_EQ(std::ftell(terminal), 0L);
    std::fclose(terminal);
}

}  // namespace
