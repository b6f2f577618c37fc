// The high-score records in the settings store: read, ranked and extended. However the store
// was damaged, the list stays at most ten long.

#include <filesystem>

#include "FuzzSupport.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "storage/HighScoreManager.h"
#include "storage/Persistence.h"

namespace {

using engine::KeyValueStore;

void setUp() {
    static const bool done = [] {
        sorvel::fuzz::quietLogs();
        engine::FileUtils::getInstance()->setWritablePath(sorvel::fuzz::scratchFolder());
        return true;
    }();
    (void)done;
}

std::string storePath() {
    return sorvel::fuzz::scratchFile(KeyValueStore::kFileName);
}

}  // namespace

std::vector<std::string> sorvel::fuzz::fuzzSeeds() {
    setUp();
    std::vector<std::string> seeds;
    for (int count : {1, 4, 10, 12}) {
        std::filesystem::remove(storePath());
        KeyValueStore::resetInstance();
        engine::RefVector<Record> records;
        for (int i = 0; i < count; ++i) {
            records.pushBack(
                Record::create("0" + std::to_string(1 + i % 9) + "/03/2016", 1000 - 70 * i));
        }
        Persistence::sharedInstance()->saveRecords(records);
        seeds.push_back(readFile(storePath()));
    }
    KeyValueStore::resetInstance();
    engine::AutoreleasePool::current().drain();
    return seeds;
}

std::vector<std::string> sorvel::fuzz::fuzzResourceSeeds() {
    return {};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    sorvel::fuzz::writeFile(storePath(), data, size);
    KeyValueStore::resetInstance();
    HighScoreManager* scores = HighScoreManager::sharedHighScoreManager();
    if (Persistence::sharedInstance()->getRecords().size() > Persistence::kMaxRecords) {
        sorvel::fuzz::fail("more than ten records read");
    }
    scores->getRanking(500);
    scores->getHighScore(3);
    scores->addHighScore("24/12/2026", 640);
    if (Persistence::sharedInstance()->getRecords().size() > Persistence::kMaxRecords) {
        sorvel::fuzz::fail("more than ten records after adding one");
    }
    KeyValueStore::resetInstance();
    std::filesystem::remove(storePath() + ".damaged");
    engine::AutoreleasePool::current().drain();
    return 0;
}
