#pragma once

#include "model/GameEnd.h"

class Game;

// Records why a game ended; the first reason stands (a full board found while the last move
// also ran out stays a full board). A null game is ignored.
void endGameWhy(Game* game, GameEnd why);
