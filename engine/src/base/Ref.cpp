/*
 * Deletes an object when release() brings its count to zero, while one atomic counter tracks how
 * many objects exist.
 */
#include "engine/base/Ref.h"

#include <atomic>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
std::atomic<std::size_t> liveObjects{0};
}

Ref::Ref() {
    ++liveObjects;
}

// Delegating to the default constructor counts the copy as a live object and leaves the source's
// reference count behind.
Ref::Ref(const Ref&) : Ref() {}

Ref::~Ref() {
    --liveObjects;
}

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    if (referenceCount_ == 0) {
        logError("Ref::release: object %p released more often than retained",
                 static_cast<void*>(this));
        return;
    }
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

std::size_t Ref::liveObjectCount() {
    return liveObjects.load();
}

}  // namespace engine
