#pragma once

#include <string>

// Maps a game mode to the id of its leaderboard on the game service.
class LeaderBoard {
  public:
    static LeaderBoard* getinstance();

    // The id for the mode value; values outside the four modes get the move mode's board.
    std::string getLeaderBoardName(int mode) const;

  private:
    LeaderBoard() = default;
};
