#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/GameMode.h"
#include "model/Replay.h"

// The replays kept in the writable folder's "replays" folder: the last ten finished games
// (recent-<number>.replay, the highest number the newest) and the replay of each mode's best
// score (best-<mode>.replay), and each mode's best daily challenge of the latest day played
// (daily-<mode>.replay).
class ReplayShelf {
  public:
    static constexpr int kRecentKept = 10;

    // The shelf in the folder; "" is the game's writable folder.
    explicit ReplayShelf(std::string writableFolder = "");

    // Files a finished game: among the recent ones (the oldest beyond ten go) and, when it beats
    // the kept best of its mode (or none can be read), as that best. False when nothing could
    // be written.
    bool keep(const Replay& replay);
    // The same for a daily challenge's game: its best is the day's (a replay of another seed,
    // another day's, gives way to the first game of the new day), and the mode's best is left
    // to the ordinary games.
    bool keepDaily(const Replay& replay);
    // The recent replays' paths, newest first.
    std::vector<std::string> recent() const;
    std::string bestPath(GameMode mode) const;
    std::string dailyPath(GameMode mode) const;

    // A daily challenge's game in progress, kept as its replay so far
    // (daily-<mode>-progress.replay): played again, it goes on with the same balls.
    bool keepDailyInProgress(const Replay& soFar);
    // Nothing when there is none or it cannot be read (logged by the reader).
    std::optional<Replay> dailyInProgress(GameMode mode) const;
    void dropDailyInProgress(GameMode mode);
    bool hasDailyInProgress(GameMode mode) const;
    std::string dailyInProgressPath(GameMode mode) const;

  private:
    std::string folder() const;
    // Among the recent ones, and at bestFile when it beats what is kept there.
    bool keepWithBest(const Replay& replay, const std::string& bestFile, bool sameSeedOnly);

    std::string writable;
};
