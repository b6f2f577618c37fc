#include <gtest/gtest.h>

#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace {

using engine::RefPtr;

// An object that holds another, as a node holds what only it keeps alive.
class Holder : public engine::Ref {
  public:
    RefPtr<Holder> held;
};

// A fresh object whose only reference is the caller's, dropped once the pointer holds it.
template <class T = Holder>
T* made(RefPtr<T>& slot) {
    T* object = new T();
    slot = object;
    object->release();
    return object;
}

TEST(RefPtr, HoldsExactlyOneReferenceWhateverIsAssigned) {
    const auto before = engine::Ref::liveObjectCount();
    {
        RefPtr<Holder> a;
        Holder* first = made(a);
        EXPECT_EQ(first->getReferenceCount(), 1u);
        a = first;  // itself: no change, no loss
        a = a;
        EXPECT_EQ(first->getReferenceCount(), 1u);

        RefPtr<Holder> copy = a;
        EXPECT_EQ(first->getReferenceCount(), 2u);
        RefPtr<Holder> moved = std::move(copy);
        EXPECT_EQ(first->getReferenceCount(), 2u);
        EXPECT_EQ(copy.get(), nullptr);
        moved.reset();
        EXPECT_EQ(first->getReferenceCount(), 1u);

        RefPtr<Holder> other;
        made(other);
        a = other;  // the first goes with its last reference
        EXPECT_EQ(engine::Ref::liveObjectCount(), before + 1);
        EXPECT_EQ(a.get(), other.get());
    }
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

// Assigning the object that only the old one keeps alive must not free it on the way.
TEST(RefPtr, TakesOverWhatOnlyTheOldObjectKeptAlive) {
    const auto before = engine::Ref::liveObjectCount();
    {
        RefPtr<Holder> slot;
        Holder* parent = made(slot);
        Holder* child = made(parent->held);
        slot = parent->held;
        ASSERT_EQ(slot.get(), child);
        EXPECT_EQ(child->getReferenceCount(), 1u);
        EXPECT_EQ(engine::Ref::liveObjectCount(), before + 1);
        slot = std::move(slot);
        EXPECT_EQ(slot.get(), child);
    }
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

}  // namespace
