/*
 * Latches a game's end reason: once it leaves NotOver, later calls change nothing.
 */
#include "model/GameEndReason.h"

#include "model/Game.h"

void endGameWhy(Game* game, GameEnd why) {
    if (game != nullptr && game->getGameEnd() == GameEnd::NotOver) {
        game->setGameEnd(why);
    }
}
