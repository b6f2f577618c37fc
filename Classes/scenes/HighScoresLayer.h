#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scenes/ModePagesLayer.h"
#include "scenes/ServicePages.h"

namespace engine {
class Scene;
}

// The leaderboards: a mode's ten best, each with its rank (gold, silver and bronze discs for the
// first three, numbered all the same), the player's name, the date and the score; the newest
// entry sits on a lighter row marked "NEW", a game played with hints is marked "WITH HINTS" and
// a game whose replay is kept can be watched from its row. Games of 0 points are not listed.
class HighScoresLayer : public ModePagesLayer {
  public:
    static constexpr float kRowStep = 27.0f;  // points from one row to the next
    // Points kept free at each row's right end, beside the score.
    static constexpr float kTrailingRoom = 28.0f;

    // The "HighScoresLayer" scene file's scene, showing the pages from `first` on; `onClosed`
    // runs when the player leaves it. Null when the file cannot be read.
    static engine::Scene* scene(std::vector<LeaderboardPage> pages, GameMode first,
                                std::function<void()> onClosed);
    static engine::Scene* scene();
    static HighScoresLayer* create();

    void setPages(std::vector<LeaderboardPage> boards) { pages = std::move(boards); }

  protected:
    bool buildRows(engine::Node* rows, GameMode mode) override;

  private:
    // Plays the entry's game back on the game screen.
    void addWatchButton(engine::Node* row, const std::string& replay);

    std::vector<LeaderboardPage> pages;
};
