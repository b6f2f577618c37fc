#pragma once

#include <string>
#include <vector>

#include "model/GameMode.h"
#include "model/Replay.h"

// The replays kept in the writable folder's "replays" folder: the last ten finished games
// (recent-<number>.replay, the highest number the newest) and the replay of each mode's best
// score (best-<mode>.replay).
class ReplayShelf {
  public:
    static constexpr int kRecentKept = 10;

    // The shelf in the folder; "" is the game's writable folder.
    explicit ReplayShelf(std::string writableFolder = "");

    // Files a finished game: among the recent ones (the oldest beyond ten go) and, when it beats
    // the kept best of its mode (or none can be read), as that best. False when nothing could
    // be written.
    bool keep(const Replay& replay);
    // The recent replays' paths, newest first.
    std::vector<std::string> recent() const;
    std::string bestPath(GameMode mode) const;

  private:
    std::string folder() const;

    std::string writable;
};
