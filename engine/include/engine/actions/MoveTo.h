#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target from where it is at the start to a position, ending exactly there.
class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float duration, const Point& position);
    bool initWithDuration(float duration, const Point& position);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Point end_;
    Point start_;
};

}  // namespace engine
