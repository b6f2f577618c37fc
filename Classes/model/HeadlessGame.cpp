/*
 * Plays a game with no view: the constructor draws the board and hands it to the engine, and play
 * plans, books and lands a move, then finishes pending growth before it returns, so the next call
 * starts from a board at rest.
 */
#include "model/HeadlessGame.h"

#include "model/GameEndReason.h"
#include "model/Hint.h"
#include "model/RandomState.h"

HeadlessGame::HeadlessGame(GameMode mode, uint64_t randomState) {
    game.setGameMode(mode);
    // Has to come before generateDefault, which draws the first balls from this state.
    random_state::set(randomState);
    game.generateDefault();
    backup = game;
    engine.setRecording(true);
    engine.setGame(&game);
}

bool HeadlessGame::play(const Cell& from, const Cell& to) {
    const MovePlan plan = engine.planMove(from, to);
    if (plan.outcome != MoveOutcome::Moved || game.isEmpty(from)) {
        return false;
    }
    engine.bookMove(plan, &backup);
    const Arrival arrival = engine.arrive();
    if (arrival.grew && arrival.growth.id != 0) {
        engine.finishGrowth(arrival.growth.id);
    }
    if (!isOver()) {
        engine.tick();
    }
    // The action mode's timed growth, once its animation has run.
    while (engine.hasPendingGrowth()) {
        engine.finishGrowthAt(0);
    }
    return true;
}

void HeadlessGame::end() {
    endGameWhy(&game, GameEnd::PlayerEnded);
}

bool HeadlessGame::playHint() {
    const std::optional<HintMove> hint = isOver() ? std::nullopt : findHint(game);
    return hint && play(hint->from, hint->to);
}
