// Saves as fast as it can, for the kill test: the automatic save of an Endless game and the
// best score in the settings store, each with a score one higher than the last. After each
// save that reports success it prints "slot <score>" or "store <score>" on its own line, so
// whoever kills it knows the newest score that must survive.
//
//   sorvel_save_loop FOLDER START [SAVES]   (SAVES: stop after that many rounds; 0 = never)

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "model/Game.h"
#include "storage/Persistence.h"

namespace {

// One write(2) per line, so a kill never leaves half a report in the pipe.
void report(const char* what, long score) {
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%s %ld\n", what, score);
    if (::write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) != length) {
        std::_Exit(3);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: sorvel_save_loop FOLDER START [SAVES]\n");
        return 2;
    }
    engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
    engine::FileUtils::getInstance()->setWritablePath(argv[1]);
    const long start = std::atol(argv[2]);
    const long rounds = argc > 3 ? std::atol(argv[3]) : 0;

    Persistence* persistence = Persistence::sharedInstance();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    Game* game = Game::create(EndlessMode);
    game->retain();
    game->generateDefault();
    for (long round = 0; rounds == 0 || round < rounds; ++round) {
        const long score = start + round;
        game->setScore(static_cast<int>(score));
        if (persistence->saveGame(game, 0)) {
            report("slot", score);
        }
        store->setIntegerForKey("best3", static_cast<int>(score));
        if (store->flush()) {
            report("store", score);
        }
        engine::AutoreleasePool::current().drain();
    }
    game->release();
    return 0;
}
