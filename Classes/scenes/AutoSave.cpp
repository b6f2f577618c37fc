/*
 * Saves the running game, but holds back while it still equals the snapshot of cells and score
 * taken at a restart.
 */
#include "scenes/AutoSave.h"

#include "model/Game.h"
#include "storage/Persistence.h"

AutoSave::Position AutoSave::positionOf(const Game* game) {
    Position position;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            position.cells[static_cast<std::size_t>(row * 9 + column)] =
                game->getValue(row, column);
        }
    }
    position.score = game->getScore();
    return position;
}

void AutoSave::restarted(const Game* fresh) {
    if (fresh != nullptr) {
        untouchedRestart = positionOf(fresh);
    } else {
        untouchedRestart.reset();
    }
}

bool AutoSave::write(Game* game) {
    if (game == nullptr) {
        return false;
    }
    if (untouchedRestart) {
        if (*untouchedRestart == positionOf(game)) {
            return false;
        }
        // The first difference ends the hold for good, so a later return to the same position is
        // saved too.
        untouchedRestart.reset();
    }
    return Persistence::sharedInstance()->saveGame(game, 0);
}
