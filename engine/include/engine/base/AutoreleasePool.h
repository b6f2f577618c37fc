#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds the pending releases of the current frame. The director drains it at the end of every
// frame; code without a frame loop (tests, tools) drains it itself.
class AutoreleasePool {
  public:
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases every pending object, including ones autoreleased while draining.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
