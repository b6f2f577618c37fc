#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger on the screen, from touch-began to touch-ended. Locations are in design space.
class Touch : public Ref {
  public:
    Touch() = default;

    int getId() const { return id_; }
    const Point& getLocation() const { return location_; }
    const Point& getPreviousLocation() const { return previous_; }
    const Point& getStartLocation() const { return start_; }
    Point getDelta() const { return location_ - previous_; }

    // Starts the touch at a point (all three locations there).
    void begin(int id, const Point& location);
    // Moves it on; the old location becomes the previous one.
    void moveTo(const Point& location);

  private:
    int id_ = 0;
    Point location_;
    Point previous_;
    Point start_;
};

}  // namespace engine
