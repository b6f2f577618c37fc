#pragma once

#include <string>

namespace engine {

// What the platform tells the engine about the program it runs. The engine itself knows no game
// and no folder policy: the platform names both.
struct EngineSetup {
    // The window's title and the name the program goes by.
    std::string applicationName;
    // The player's own folder for saves and settings, closed to others when it is made; ""
    // keeps the writable folder as it was set before.
    std::string writablePath;
};

// The one lifecycle of the engine's singletons, the same for every backend and every test:
// start, reset and shut down go through here and nowhere else.
//
// startEngine forgets everything a previous run left (as resetEngine does), then takes the
// platform's setup. Backends call it before they set their view, renderer and audio device.
void startEngine(const EngineSetup& setup);
// Leaves the singletons as at start: every scene exits (what screens write on their way out is
// written), the director's timers, actions and listeners go, the sprite frames, fonts and
// textures are dropped, the audio engine closes with its device, the autorelease pool is
// drained and the log's once-only lines may show again. Files and the settings are left alone.
void resetEngine();
// The end of a run: the scenes leave first, then the settings are written, then as resetEngine.
// False (and a log line) when the settings could not be written.
bool shutdownEngine();

// The name from the latest startEngine; "" before any.
const std::string& getApplicationName();

}  // namespace engine
