#pragma once

#include <cstddef>
#include <new>

namespace engine {

// Reference-counted base of every engine and game object. A new object starts with one
// reference owned by its creator; `autorelease` hands that reference to the current pool,
// which drops it at the end of the frame.
class Ref {
  public:
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();

    unsigned getReferenceCount() const { return referenceCount_; }

    // Objects alive right now, over the whole process; tests use it to prove a screen or a
    // game leaks nothing.
    static std::size_t liveObjectCount();

  protected:
    Ref();
    // A copy is a new object: it has its own count, whatever the source's was.
    Ref(const Ref&);
    Ref& operator=(const Ref&) { return *this; }

  private:
    unsigned referenceCount_ = 1;
};

// The create() convention: allocate without throwing, construct (members start zeroed through
// their initialisers), run init, hand the object out with a pending release. Null on failure.
template <class T, class Init>
T* createAutoreleased(Init&& init) {
    T* object = new (std::nothrow) T();
    if (object != nullptr && init(*object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

template <class T>
T* createAutoreleased() {
    return createAutoreleased<T>([](T& object) { return object.init(); });
}

// Retains the new object before releasing the old one, so assigning the held object is safe.
template <class T>
void assignRetained(T*& slot, T* value) {
    if (slot == value) {
        return;
    }
    if (value != nullptr) {
        value->retain();
    }
    if (slot != nullptr) {
        slot->release();
    }
    slot = value;
}

}  // namespace engine
