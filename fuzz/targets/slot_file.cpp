// The slot format, read as the save-slot screen and the menu read it (Persistence::openGame).
// What opens must save and open again to the same file.

#include "FuzzSupport.h"
#include "GameSeeds.h"
#include "engine/base/AutoreleasePool.h"
#include "model/Game.h"
#include "storage/Persistence.h"

std::vector<std::string> sorvel::fuzz::fuzzSeeds() {
    sorvel::fuzz::useScratchFolderForSaves();
    // Seeds are written by the same saveGame call that the round trip below uses, so they follow
    // the current slot format without being kept by hand.
    return gameSeeds([](Game& game, const std::string& path) { return game.saveGame(path); });
}

std::vector<std::string> sorvel::fuzz::fuzzResourceSeeds() {
    return {};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sorvel::fuzz::useScratchFolderForSaves();
    Persistence* persistence = Persistence::sharedInstance();
    // The mode and slot here must match those given to openGame below, or the input would be
    // written to one file and another one opened.
    const std::string path = persistence->makeFilePath(EndlessMode, 1);
    sorvel::fuzz::writeFile(path, data, size);
    if (Game* game = persistence->openGame(EndlessMode, 1)) {
        const std::string first = sorvel::fuzz::scratchFile("first.sav");
        const std::string second = sorvel::fuzz::scratchFile("second.sav");
        Game again;
        // Each step needs the file left by the one before, so the chain stops at the first
        // failure. The two saves are compared with each other and not with the input, which may
        // open and still be laid out differently from what saveGame writes.
        if (!game->saveGame(first) || !again.openGame(first) || !again.saveGame(second) ||
            sorvel::fuzz::readFile(first) != sorvel::fuzz::readFile(second)) {
            sorvel::fuzz::fail("an opened slot file does not save and open again unchanged");
        }
    }
    engine::AutoreleasePool::current().drain();
    return 0;
}
