#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once when it runs; the end of a sequence is the usual place.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    bool initWithFunction(std::function<void()> function);

    CallFunc* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    std::function<void()> function_;
    bool called_ = false;
};

}  // namespace engine
