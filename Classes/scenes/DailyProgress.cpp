/*
 * Restores a mode's kept daily game by rebuilding it from its replay. open() reads the replay from
 * the shelf, derives the challenge from its seed and plays the turns into a new Game. A fault on
 * the way ends in one log line, with the kept game dropped and nothing returned.
 */
#include "scenes/DailyProgress.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "model/ReplayCheck.h"
#include "storage/ReplayShelf.h"

namespace daily_progress {

std::optional<Resumed> open(GameMode mode, int64_t today) {
    ReplayShelf shelf;
    if (!shelf.hasDailyInProgress(mode)) {
        return std::nullopt;
    }
    std::optional<Replay> soFar = shelf.dailyInProgress(mode);
    const std::optional<DailyChallenge> challenge =
        soFar && soFar->mode == mode ? DailyChallenge::ofSeed(mode, soFar->seed, today)
                                     : std::nullopt;
    engine::RefPtr<Game> game = Game::create(mode);
    std::string fault = !soFar      ? "it is no replay"
                        : challenge ? ""
                                    : "it is no daily challenge of this mode";
    if (fault.empty() && game != nullptr) {
        fault = playReplay(*soFar, *game);
        if (fault.empty() &&
            (soFar->end != GameEnd::NotOver || game->getGameEnd() != GameEnd::NotOver)) {
            fault = "its game has ended";
        }
    }
    if (game == nullptr || !fault.empty()) {
        engine::logWarning("Daily game in progress dropped: %s", fault.c_str());
        shelf.dropDailyInProgress(mode);
        return std::nullopt;
    }
    // An empty fault here means that soFar and challenge are both set, so they can be dereferenced
    // without another test.
    return Resumed{*challenge, std::move(game), std::move(*soFar)};
}

}  // namespace daily_progress
