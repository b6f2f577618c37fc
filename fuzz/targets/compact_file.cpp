// The compact saved-game format (counts and board). What it reads must write and read back the
// same.

#include "FuzzSupport.h"
#include "GameSeeds.h"
#include "engine/base/AutoreleasePool.h"
#include "model/Game.h"

namespace {

void setUp() {
    // No engine folder is redirected here, because the game is read and written through full
    // scratch paths.
    sorvel::fuzz::quietLogs();
}

}  // namespace

std::vector<std::string> sorvel::fuzz::fuzzSeeds() {
    setUp();
    // Seeds come from the same writer that the round trip below exercises.
    return gameSeeds([](Game& game, const std::string& path) { return game.writeToFile(path); });
}

std::vector<std::string> sorvel::fuzz::fuzzResourceSeeds() {
    return {};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    const std::string path = sorvel::fuzz::scratchFile("compact.plist");
    sorvel::fuzz::writeFile(path, data, size);
    // A file the reader rejects is no failure; the property is checked only for games it accepts.
    if (Game* game = Game::createWithContentsOfFile(path)) {
        const std::string first = sorvel::fuzz::scratchFile("first.plist");
        const std::string second = sorvel::fuzz::scratchFile("second.plist");
        Game* again = nullptr;
        // The two written files are compared with each other, not with the input, whose bytes may
        // differ from what the writer would produce. The chain stops at the first failed step, so
        // `again` is set before it is used.
        if (!game->writeToFile(first) ||
            (again = Game::createWithContentsOfFile(first)) == nullptr ||
            !again->writeToFile(second) ||
            sorvel::fuzz::readFile(first) != sorvel::fuzz::readFile(second)) {
            sorvel::fuzz::fail("a compact file does not write and read back unchanged");
        }
    }
    engine::AutoreleasePool::current().drain();
    return 0;
}
