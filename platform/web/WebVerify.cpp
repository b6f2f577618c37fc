// The page's replay check: the same verdict `sorvel --verify FILE` prints on the desktop, for a
// replay file in the browser's file system (one the game kept in its writable folder, or one a
// page or a test put there).
#include <emscripten/emscripten.h>

#include <string>

#include "model/ReplayReport.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* sorvelWebVerifyReplay(const char* path) {
    // The text lives until the next call; the page copies it at once.
    static std::string report;
    report = verifyReplayFile(path != nullptr ? path : "").text;
    return report.c_str();
}
