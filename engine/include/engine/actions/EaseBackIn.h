#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Pulls back a little before it goes.
class EaseBackIn : public ActionEase {
  public:
    static EaseBackIn* create(ActionInterval* action);

    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;

  protected:
    float ease(float t) const override;
};

}  // namespace engine
