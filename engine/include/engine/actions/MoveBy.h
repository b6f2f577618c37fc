#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target by an offset. Moves add up: another action moving the same node meanwhile
// shifts the path instead of being undone.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Point& delta);
    bool initWithDuration(float duration, const Point& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Point delta_;
    Point start_;
    Point previous_;
};

}  // namespace engine
