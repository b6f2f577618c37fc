#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an inner action with its progress reshaped by an easing curve. The curve always starts
// at 0 and ends at exactly 1, so eased actions end where plain ones would.
class ActionEase : public ActionInterval {
  public:
    ~ActionEase() override;
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return inner_; }

  protected:
    // The eased progress for t strictly between 0 and 1; may leave 0..1 (overshoot).
    virtual float ease(float t) const = 0;

  private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
