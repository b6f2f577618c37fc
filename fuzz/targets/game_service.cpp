// The local game service's file (sign-in, achievements, best scores) as the desktop and the
// browser find it: read, changed, written. Nothing it read may be lost by the write: a second
// store on the file sees what the first one had, plus the change.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"
#include "local/LocalGameServiceStore.h"

namespace {

using local::LocalGameServiceStore;

constexpr const char* kBoard = "FUZZ_BOARD";
constexpr const char* kUnlocked = "fuzz_unlocked";

std::string storePath() {
    return sorvel::fuzz::scratchFile(LocalGameServiceStore::kFileName);
}

// A damaged file may be set aside under a new name; a fuzzer makes thousands.
void removeKeptCopies() {
    for (const auto& entry : std::filesystem::directory_iterator(sorvel::fuzz::scratchFolder())) {
        if (entry.path().filename().string() != LocalGameServiceStore::kFileName) {
            std::filesystem::remove_all(entry.path());
        }
    }
}

}  // namespace

std::vector<std::string> sorvel::fuzz::fuzzSeeds() {
    sorvel::fuzz::useScratchFolderForSaves();
    std::vector<std::string> seeds;
    std::filesystem::remove(storePath());
    {
        LocalGameServiceStore store(storePath());
        store.setSignedIn(false);
        seeds.push_back(readFile(storePath()));
        store.setSignedIn(true);
        store.unlock("baby_start");
        store.unlock("score_1000");
        for (long score : {40, 90, 15, 2400, 7}) {
            store.submitScore("MOVE_BOARD", score);
        }
        store.submitScore("TIME_BOARD", 120);
        seeds.push_back(readFile(storePath()));
        for (long score = 1; score <= 12; ++score) {
            store.submitScore(kBoard, score * 100);
        }
        seeds.push_back(readFile(storePath()));
    }
    std::filesystem::remove(storePath());
    return seeds;
}

std::vector<std::string> sorvel::fuzz::fuzzResourceSeeds() {
    return {};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sorvel::fuzz::useScratchFolderForSaves();
    const std::string path = storePath();
    sorvel::fuzz::writeFile(path, data, size);
    std::set<std::string> achievements;
    std::vector<std::pair<std::string, std::vector<long>>> boards;
    bool signedIn = false;
    {
        LocalGameServiceStore store(path);
        signedIn = store.isSignedIn();
        achievements = store.unlockedAchievements();
        for (const std::string& id : store.leaderboardIds()) {
            const std::vector<long> best = store.bestScores(id);
            if (best.size() > LocalGameServiceStore::kScoresKept) {
                sorvel::fuzz::fail("a board keeps more than ten scores");
            }
            boards.emplace_back(id, best);
        }
        store.unlock(kUnlocked);
        store.submitScore(kBoard, 5);
        store.setSignedIn(!signedIn);
    }
    // Only what was written is read back: a file the store would not write over stays as it was.
    const std::optional<engine::Value> written = engine::Plist::readFile(path);
    if (written && written->isMap()) {
        LocalGameServiceStore again(path);
        if (again.isSignedIn() == signedIn) {
            sorvel::fuzz::fail("signing in or out was not written");
        }
        if (!again.isUnlocked(kUnlocked)) {
            sorvel::fuzz::fail("an unlock was not written");
        }
        for (const std::string& name : achievements) {
            if (!again.isUnlocked(name)) {
                sorvel::fuzz::fail("an achievement was lost by a write");
            }
        }
        for (const auto& [id, best] : boards) {
            if (id != kBoard && again.bestScores(id) != best) {
                sorvel::fuzz::fail("a board's best scores changed in a write");
            }
        }
    }
    removeKeptCopies();
    engine::AutoreleasePool::current().drain();
    return 0;
}
