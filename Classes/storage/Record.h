#pragma once

#include <string>

#include "engine/base/Ref.h"

// One entry of the high-score list.
class Record : public engine::Ref {
  public:
    // A pending release, like every create(); null when allocation fails.
    static Record* create(std::string date, int score);

    Record() = default;

    const std::string& getDate() const { return date; }
    int getScore() const { return score; }

  private:
    std::string date;
    int score = 0;
};
