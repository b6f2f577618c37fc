#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

namespace engine {

// Runs actions at the same time; it lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    // Null, with a log line, when any action is null.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const RefVector<FiniteTimeAction>& getActions() const { return actions_; }

  private:
    RefVector<FiniteTimeAction> actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
