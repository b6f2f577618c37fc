// The replay format, read as --verify and the replay shelf read it. What reads must write the
// same text back, and playing it again must end (a verdict either way), never crash.

#include "model/Replay.h"
#include "FuzzSupport.h"
#include "model/HeadlessGame.h"
#include "model/RandomState.h"
#include "model/ReplayCheck.h"

std::vector<std::string> sorvel::fuzz::fuzzSeeds() {
    sorvel::fuzz::quietLogs();
    std::vector<std::string> seeds;
    for (const GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
        HeadlessGame played(mode, random_state::fromSeed(100 + mode));
        for (int move = 0; move < 30 && played.playHint(); ++move) {
        }
        while (mode == TimeMode && !played.isOver()) {
            played.tick();
        }
        played.end();
        if (const std::optional<Replay> replay = played.takeReplay()) {
            seeds.push_back(replay->toText());
        }
    }
    return seeds;
}

std::vector<std::string> sorvel::fuzz::fuzzResourceSeeds() {
    return {};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sorvel::fuzz::quietLogs();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<Replay> replay = Replay::fromText(text)) {
        if (replay->toText() != text) {
            sorvel::fuzz::fail("a replay does not write back to the text it was read from");
        }
        // Bounded: a replay's seconds and steps are what the check walks through.
        if (replay->duration < 100000) {
            checkReplay(*replay);
        }
    }
    return 0;
}
