#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

namespace engine {

// Runs actions one after the other. Time left over when one ends goes to the next, so a chain
// of steps whose durations are whole frames ends on the frame where their sum falls.
class Sequence : public ActionInterval {
  public:
    // Null, with a log line, when any action is null.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const RefVector<FiniteTimeAction>& getActions() const { return actions_; }

  private:
    RefVector<FiniteTimeAction> actions_;
    std::vector<double> starts_;
    double total_ = 0.0;
    std::size_t next_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
