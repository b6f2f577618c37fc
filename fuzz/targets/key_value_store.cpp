// The settings store file as the game finds it at start-up: loaded, read, changed and flushed.
// A flushed value must be there after the next start.

#include <filesystem>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/KeyValueStore.h"
#include "storage/Persistence.h"

namespace {

using engine::KeyValueStore;

// Damaged stores are kept aside under new names; a fuzzer makes thousands.
void removeKeptCopies() {
    // Only names containing ".damaged" go, so the store file itself stays where it is. The listing
    // covers the top level of the folder, not subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(sorvel::fuzz::scratchFolder())) {
        if (entry.path().filename().string().find(".damaged") != std::string::npos) {
            std::filesystem::remove(entry.path());
        }
    }
}

}  // namespace

std::vector<std::string> sorvel::fuzz::fuzzSeeds() {
    sorvel::fuzz::useScratchFolderForSaves();
    std::vector<std::string> seeds;
    // Starts from no file and no instance in memory, so settings left by earlier work do not slip
    // into the seeds.
    std::filesystem::remove(sorvel::fuzz::settingsStorePath());
    KeyValueStore::resetInstance();
    Persistence* persistence = Persistence::sharedInstance();
    persistence->setSoundEnable(0);
    // The first seed is taken after a single setter, which gives the fuzzer a nearly empty store
    // to grow from.
    seeds.push_back(readFile(sorvel::fuzz::settingsStorePath()));
    persistence->setBestScore(TimeMode, 2400);
    persistence->setNumberOfCompleteGames(ActionMode, 17);
    persistence->setMusicEnable(1);
    persistence->setLanguageCode("fr");
    persistence->setAutoSignInGameService(false);
    persistence->setHighScoreSubmitted(true);
    // The same store has been added to, so this seed holds the sound setting along with the values
    // set since.
    seeds.push_back(readFile(sorvel::fuzz::settingsStorePath()));
    KeyValueStore::resetInstance();
    return seeds;
}

std::vector<std::string> sorvel::fuzz::fuzzResourceSeeds() {
    return {};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sorvel::fuzz::useScratchFolderForSaves();
    sorvel::fuzz::writeFile(sorvel::fuzz::settingsStorePath(), data, size);
    // Drops the instance left from before, so that getInstance loads the bytes just written, as a
    // start of the game would.
    KeyValueStore::resetInstance();
    KeyValueStore* store = KeyValueStore::getInstance();
    // The three reads ignore their results: they ask for an integer, a flag and a string where the
    // file may hold something of another type.
    store->getIntegerForKey("best0");
    store->getBoolForKey("sound", true);
    store->getStringForKey("language", "en");
    const int written = store->getIntegerForKey("number_of_games_1") + 1;
    store->setIntegerForKey("number_of_games_1", written);
    store->setStringForKey("language", "de");
    // The promise covers only a flush that reports success; a store that declines to write is not
    // counted as a failure.
    if (store->flush()) {
        // The second instance has to load from disk. Asking the first one again would only show
        // the value it still has in memory.
        KeyValueStore::resetInstance();
        if (KeyValueStore::getInstance()->getIntegerForKey("number_of_games_1") != written) {
            sorvel::fuzz::fail("a flushed value was not there after a restart");
        }
    }
    // The store is let go before the copies are removed, so the next input meets neither its
    // values nor the files it set aside.
    KeyValueStore::resetInstance();
    removeKeptCopies();
    engine::AutoreleasePool::current().drain();
    return 0;
}
