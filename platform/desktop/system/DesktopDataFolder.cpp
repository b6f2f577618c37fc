/*
 * Works out the data folder's path from the environment, with the working folder as the last
 * resort; it creates nothing on disk.
 */
#include "desktop/system/DesktopDataFolder.h"

#include <cstdlib>
#include <filesystem>

namespace desktop {

std::string desktopDataFolder(const std::string& name) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return (std::filesystem::path(dataHome) / name).string();
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return (std::filesystem::path(home) / ".local/share" / name).string();
    }
    // The error_code overload does not throw for a missing working folder, and "." then stands in
    // for it.
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return ((error ? std::filesystem::path(".") : here) / (name + "-data")).string();
}

}  // namespace desktop
