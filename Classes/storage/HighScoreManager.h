#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "model/GameMode.h"
#include "storage/Record.h"

// The best score of each mode and a list of at most ten dated scores, highest first (equal
// scores in the order they came). Everything lives in Persistence; each call reads it afresh.
class HighScoreManager : public engine::Ref {
  public:
    // Made on first use and kept for the rest of the process.
    static HighScoreManager* sharedHighScoreManager();

    HighScoreManager() = default;

    // Stores whatever it is given; the caller decides whether it is a better score.
    void setBestScore(GameMode mode, int score);
    int getBestScore(GameMode mode);

    // Inserts the score after every entry at least as high and returns its position; 10 or more
    // means it did not make the list, which is then unchanged.
    int addHighScore(std::string date, int score);
    // Null when the list has no such entry.
    Record* getHighScore(int index);
    // The position the score would take: the number of leading entries at least as high.
    int getRanking(int score);

    void setHighScoreSubmitted(bool submitted);
    bool isHighScoreSubmitted();

    // Game-service replies: a report with result 0 means the score was submitted.
    void onScoreReported(int result);
    void onSignedIn(engine::Ref* sender);
};
