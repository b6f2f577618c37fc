// The high-score records in the settings store: read, ranked and extended. However the store
// was damaged, the list stays at most ten long.

#include <filesystem>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/KeyValueStore.h"
#include "storage/HighScoreManager.h"
#include "storage/Persistence.h"

using engine::KeyValueStore;

std::vector<std::string> sorvel::fuzz::fuzzSeeds() {
    sorvel::fuzz::useScratchFolderForSaves();
    std::vector<std::string> seeds;
    // Twelve goes past the limit of ten, and ten meets it exactly.
    for (int count : {1, 4, 10, 12}) {
        // The old file goes first and the store is dropped after it, so each list is saved into a
        // store that does not begin with the previous one.
        std::filesystem::remove(sorvel::fuzz::settingsStorePath());
        KeyValueStore::resetInstance();
        engine::RefVector<Record> records;
        for (int i = 0; i < count; ++i) {
            // Days run from 01 to 09 and wrap, while scores fall by 70: the twelfth record is
            // "03/03/2016" with 230.
            records.pushBack(
                Record::create("0" + std::to_string(1 + i % 9) + "/03/2016", 1000 - 70 * i));
        }
        Persistence::sharedInstance()->saveRecords(records);
        seeds.push_back(readFile(sorvel::fuzz::settingsStorePath()));
    }
    KeyValueStore::resetInstance();
    engine::AutoreleasePool::current().drain();
    return seeds;
}

std::vector<std::string> sorvel::fuzz::fuzzResourceSeeds() {
    return {};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sorvel::fuzz::useScratchFolderForSaves();
    sorvel::fuzz::writeFile(sorvel::fuzz::settingsStorePath(), data, size);
    // Without this the store would go on serving the values in memory, and the file just written
    // would not be read.
    KeyValueStore::resetInstance();
    HighScoreManager* scores = HighScoreManager::sharedHighScoreManager();
    // Checked before anything is added, so an overlong list in the file itself is told apart from
    // one that grew in addHighScore.
    if (Persistence::sharedInstance()->getRecords().size() > Persistence::kMaxRecords) {
        sorvel::fuzz::fail("more than ten records read");
    }
    // The results are ignored; these calls only have to survive whatever records the file held.
    scores->getRanking(500);
    scores->getHighScore(3);
    scores->addHighScore("24/12/2026", 640);
    if (Persistence::sharedInstance()->getRecords().size() > Persistence::kMaxRecords) {
        sorvel::fuzz::fail("more than ten records after adding one");
    }
    KeyValueStore::resetInstance();
    // A copy set aside under this name would stay for later inputs. Removing a file that does not
    // exist is not an error here.
    std::filesystem::remove(sorvel::fuzz::settingsStorePath() + ".damaged");
    engine::AutoreleasePool::current().drain();
    return 0;
}
