#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/scene/Platform.h"

namespace desktop {

// The desktop's calls out of the game: addresses open with xdg-open, found in the absolute
// folders of PATH and started directly with the address as its one argument (no shell ever
// reads it). It does not wait: a browser may keep
// xdg-open running for as long as it is open. Finished children are reaped on later calls and
// when the platform goes.
class DesktopPlatform : public engine::Platform {
  public:
    // The program that opens addresses; tests put a stand-in here.
    explicit DesktopPlatform(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // True when the opener could be started; an address that would read as an option is
    // refused.
    bool openURL(const std::string& url) override;
    // From the environment, in gettext's order: LANGUAGE (a list), LC_ALL, LC_MESSAGES, LANG.
    std::vector<std::string> preferredLanguages() const override;

    // Children not finished yet, after reaping those that are.
    std::size_t runningChildren();

    // A name with a slash as it is; else the first executable file of that name in the
    // absolute folders of PATH (empty and relative entries are skipped); "" when there is none.
    static std::string findProgram(const std::string& name);

  private:
    void reap();

    std::string opener_;
    std::vector<pid_t> children_;
};

}  // namespace desktop
