#pragma once

#include <string>

namespace desktop {

// The player's data folder for a program of that folder name, as the desktop's conventions
// place it: $XDG_DATA_HOME/<name> when that is an absolute path, else ~/.local/share/<name>,
// else "<name>-data" in the working folder (no home at all).
std::string desktopDataFolder(const std::string& name);

}  // namespace desktop
