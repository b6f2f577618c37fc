#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Fast at first, slowing down: progress t^(1/rate).
class EaseOut : public ActionEase {
  public:
    // Null, with a log line, for a null action or a rate that is not positive.
    static EaseOut* create(ActionInterval* action, float rate);

    EaseOut* clone() const override;
    EaseOut* reverse() const override;
    float getRate() const { return rate_; }

  protected:
    float ease(float t) const override;

  private:
    float rate_ = 1.0f;
};

}  // namespace engine
