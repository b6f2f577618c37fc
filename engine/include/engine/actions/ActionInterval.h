#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration: each step turns the elapsed time into a progress t from
// 0 to 1 and calls update(t). Derive from it for a custom timed effect: call initWithDuration
// from the create function and override update, clone and (if it has one) reverse.
class ActionInterval : public FiniteTimeAction {
  public:
    bool initWithDuration(float duration);

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    // Seconds since the start, kept in double so that many frames add up without drift.
    double getElapsed() const { return elapsed_; }

  protected:
    ActionInterval() = default;

  private:
    double elapsed_ = 0.0;
};

}  // namespace engine
