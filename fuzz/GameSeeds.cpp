/*
 * Plays out a fixed set of games through the model's own calls and collects the bytes that `write`
 * makes of each, so one set of boards serves different save formats. All games go through one
 * scratch file, which is read back before the next game overwrites it.
 */
#include "GameSeeds.h"

#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "model/Game.h"

namespace sorvel::fuzz {

std::vector<std::string> gameSeeds(const std::function<bool(Game&, const std::string&)>& write) {
    std::vector<std::string> seeds;
    const std::string path = scratchFile("seed.sav");
    for (int mode = MoveMode; mode <= EndlessMode; ++mode) {
        for (int filled : {0, 40, 78}) {
            // Seeded from mode and fill, so lrand48-style draws repeat from run to run; a mode of
            // value 2 with 40 balls gets seed 240.
            srand48(mode * 100 + filled);
            Game* game = Game::create(static_cast<GameMode>(mode));
            game->generateDefault();
            for (int cell = 0, added = 0; cell < Game::kCellCount && added < filled; ++cell) {
                const Cell at(cell / Game::kBoardSize, cell % Game::kBoardSize);
                // Only balls really placed are counted, and they come on top of those from
                // generateDefault; colours cycle through 1 to 7.
                if (game->isEmpty(at) && game->addBall(at, 1 + cell % 7)) {
                    ++added;
                }
            }
            game->generateNextBalls();
            game->setScore(filled * 5);
            game->setMoveCount(filled);
            game->setDuration(filled * 3);
            game->setCombo(filled % 4);
            // Some games asked for hints, so the seeds hold the key that counts them.
            game->setHintCount(filled % 3);
            if (write(*game, path)) {
                seeds.push_back(readFile(path));
            }
        }
    }
    engine::AutoreleasePool::current().drain();
    return seeds;
}

}  // namespace sorvel::fuzz
