#pragma once

#include <optional>
#include <string>

namespace desktop {

// The desktop program's command line.
struct DesktopOptions {
    int width = 432;
    int height = 768;
    // Replaces the launch's time seed, so a game can be played again ball for ball.
    std::optional<long> seed;
    // Run this many frames of 1/60 s, then exit; 0 plays until the window closes.
    int frames = 0;
    std::string screenshot;
    // The generated resource folder; "" finds it beside the program.
    std::string resources;
    // Input replayed through SDL's event queue (tests, demonstrations).
    std::string script;
    // A replay to check headlessly (no window, no data folder); "" plays the game.
    std::string verify;
    bool help = false;
    // Every diagnostic on the terminal instead of the log file.
    bool verbose = false;

    // Nothing (and a message in `error`) for a wrong command line.
    static std::optional<DesktopOptions> parse(int argc, const char* const* argv,
                                               std::string& error);
    static const char* usage();
};

}  // namespace desktop
