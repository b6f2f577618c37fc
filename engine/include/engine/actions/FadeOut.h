#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target to transparent; its reverse fades in.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

}  // namespace engine
