#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action with no duration: its first step completes it.
class ActionInstant : public FiniteTimeAction {
  public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

  protected:
    ActionInstant() = default;

  private:
    bool done_ = false;
};

}  // namespace engine
