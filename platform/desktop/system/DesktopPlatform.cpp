#include "desktop/system/DesktopPlatform.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/base/Log.h"

extern char** environ;

namespace desktop {
namespace {

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string DesktopPlatform::findProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        return name;
    }
    // Only absolute folders of PATH: an empty or relative entry means the current folder,
    // where anybody may have left a program of that name.
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (folder.empty() || folder.front() != '/') {
            continue;
        }
        std::string candidate(folder);
        if (candidate.back() != '/') {
            candidate += '/';
        }
        candidate += name;
        if (isExecutableFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

DesktopPlatform::~DesktopPlatform() {
    // Whatever still runs belongs to the player now (a browser); only the finished are reaped.
    reap();
}

bool DesktopPlatform::openURL(const std::string& url) {
    reap();
    if (url.empty() || url.front() == '-') {
        engine::logError("DesktopPlatform: refused to open the address \"%s\"", url.c_str());
        return false;
    }
    // A desktop has no phone apps: an app's own link (fb://...) fails at once, so the caller
    // opens the web page instead of the opener failing later where nobody sees it.
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        engine::log("DesktopPlatform: no application here for \"%s\"", url.c_str());
        return false;
    }
    const std::string program = findProgram(opener_);
    if (program.empty()) {
        engine::logError("DesktopPlatform: cannot start %s: not found in the folders of PATH",
                         opener_.c_str());
        return false;
    }
    std::vector<char*> arguments = {const_cast<char*>(program.c_str()),
                                    const_cast<char*>(url.c_str()), nullptr};
    // The opener (and the browser it may start) gets no descriptor of ours beyond the standard
    // three: not the window system's, not the sound server's.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t child = 0;
    const int status =
        ::posix_spawn(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (status != 0) {
        engine::logError("DesktopPlatform: cannot start %s: %s", program.c_str(),
                         std::strerror(status));
        return false;
    }
    children_.push_back(child);
    return true;
}

std::size_t DesktopPlatform::runningChildren() {
    reap();
    return children_.size();
}

void DesktopPlatform::reap() {
    children_.erase(
        std::remove_if(children_.begin(), children_.end(),
                       [](pid_t child) {
                           int status = 0;
                           const pid_t done = ::waitpid(child, &status, WNOHANG);
                           if (done == child && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
                               engine::logWarning("DesktopPlatform: the opener exited with %d",
                                                  WEXITSTATUS(status));
                           }
                           return done == child || (done < 0 && errno == ECHILD);
                       }),
        children_.end());
}

}  // namespace desktop

namespace desktop {

std::vector<std::string> DesktopPlatform::preferredLanguages() const {
    std::vector<std::string> languages;
    // gettext reads LANGUAGE only when a locale is set at all; a "C" LANG means no wish.
    if (const char* list = std::getenv("LANGUAGE"); list != nullptr && *list != '\0') {
        std::string all = list;
        std::size_t start = 0;
        while (start <= all.size()) {
            const std::size_t end = std::min(all.find(':', start), all.size());
            if (end > start) {
                languages.push_back(all.substr(start, end - start));
            }
            start = end + 1;
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            languages.emplace_back(value);
        }
    }
    return languages;
}

}  // namespace desktop
