#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Changes the target's opacity from its value at the start to the given one.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool initWithDuration(float duration, std::uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    std::uint8_t getEndOpacity() const { return end_; }

  private:
    std::uint8_t end_ = 255;
    std::uint8_t start_ = 255;
};

}  // namespace engine
