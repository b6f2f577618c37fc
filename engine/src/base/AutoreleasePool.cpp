#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    if (object != nullptr) {
        objects_.push_back(object);
    }
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others; keep going until the
    // pool stays empty.
    while (!objects_.empty()) {
        std::vector<Ref*> pending;
        pending.swap(objects_);
        for (Ref* object : pending) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
