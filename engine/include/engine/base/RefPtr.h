#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// An owning member: holds one reference to a counted object (retained on assignment, released
// on reset, on the next assignment and on destruction). A bare pointer beside it means
// borrowed. The new object is retained before the old one is released, so assigning the held
// object (or one that only the old one keeps alive) is safe.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) { retain(object_); }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { release(object_); }

    RefPtr& operator=(T* object) {
        retain(object);
        release(std::exchange(object_, object));
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other.object_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            release(std::exchange(object_, std::exchange(other.object_, nullptr)));
        }
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }

    void reset() { *this = nullptr; }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    // Borrowing is the common use: a held object passes wherever a bare pointer is asked for.
    operator T*() const { return object_; }

  private:
    static void retain(T* object) {
        if (object != nullptr) {
            object->retain();
        }
    }
    static void release(T* object) {
        if (object != nullptr) {
            object->release();
        }
    }

    T* object_ = nullptr;
};

}  // namespace engine
