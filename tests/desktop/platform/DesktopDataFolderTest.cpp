#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "desktop/system/DesktopDataFolder.h"
#include "headless/TemporaryFolder.h"

namespace {

// An environment variable set for one case, put back as it was afterwards.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// XDG_DATA_HOME counts only as an absolute name; a relative one (or an empty one) is ignored and
// the saves go to ~/.local/share, wherever the game was started from.
TEST(DesktopDataFolder, ARelativeOrEmptyXdgDataHomeIsIgnored) {
    engine::headless::TemporaryFolder home{false};
    ASSERT_TRUE(home.isValid());
    const ScopedVariable homeVariable("HOME", home.path());
    const struct {
        std::string xdg;
        std::string expected;
    } cases[] = {
        {"relative/data", home.path() + "/.local/share/sorvel"},
        {"./data", home.path() + "/.local/share/sorvel"},
        {"", home.path() + "/.local/share/sorvel"},
        {home.path() + "/xdg", home.path() + "/xdg/sorvel"},
    };
    for (const auto& c : cases) {
        const ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(desktop::desktopDataFolder("sorvel"), c.expected) << "XDG_DATA_HOME=" << c.xdg;
    }
}

// With no home at all the saves stay beside where the game was started, not in "/".
TEST(DesktopDataFolder, NoHomeKeepsTheSavesInTheWorkingFolder) {
    const ScopedVariable xdg("XDG_DATA_HOME", "");
    const char* oldHome = std::getenv("HOME");
    const std::optional<std::string> home =
        oldHome != nullptr ? std::optional<std::string>(oldHome) : std::nullopt;
    ::unsetenv("HOME");
    const std::string folder = desktop::desktopDataFolder("sorvel");
    if (home) {
        ::setenv("HOME", home->c_str(), 1);
    }
    EXPECT_EQ(folder, std::filesystem::current_path().string() + "/sorvel-data");
}

}  // namespace
