#pragma once

#include "engine/actions/ActionInterval.h"

// Counts a label's number from one integer to another over the duration. A target that is not
// a label is left alone.
class ScoreFromTo : public engine::ActionInterval {
  public:
    static ScoreFromTo* create(float duration, int from, int to);
    bool initWithDuration(float duration, int from, int to);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    ScoreFromTo* clone() const override;
    // Counts back from `to` to `from`.
    ScoreFromTo* reverse() const override;

    virtual int getTo() const { return to; }
    virtual int getFrom() const { return from; }

  private:
    int to = 0;
    int from = 0;
};
