/*
 * Pins how engine::Ref objects live and die. A new Probe starts with one reference, autorelease()
 * leaves its release to the current pool, and drain() carries that release out. The tests see a
 * death through the flag the destructor sets, or through the live count measured against a value
 * taken at their start.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace {

class Probe : public engine::Ref {
  public:
    explicit Probe(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Probe() override {
        if (destroyed_ != nullptr) {
            *destroyed_ = true;
        }
    }
    bool init() { return !failInit; }
    bool failInit = false;

  private:
    bool* destroyed_;
};

TEST(Ref, PendingReleaseLivesUntilThePoolDrains) {
    const auto before = engine::Ref::liveObjectCount();
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    probe->autorelease();
    EXPECT_EQ(engine::Ref::liveObjectCount(), before + 1);
    engine::AutoreleasePool::current().drain();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

TEST(Ref, RetainedObjectSurvivesTheDrain) {
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    probe->autorelease();
    // The count goes from 1 to 2 here. The drain takes one reference back, so the probe stays
    // alive with 1 until the release() below.
    probe->retain();
    engine::AutoreleasePool::current().drain();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    probe->release();
    EXPECT_TRUE(destroyed);
}

TEST(Ref, CreateReturnsNullWhenInitFails) {
    const auto before = engine::Ref::liveObjectCount();
    Probe* failed = engine::createAutoreleased<Probe>([](Probe& p) {
        p.failInit = true;
        return p.init();
    });
    // The failed object is already gone without a drain, as the next check shows.
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);

    Probe* made = engine::createAutoreleased<Probe>();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(engine::AutoreleasePool::current().contains(made));
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

TEST(Ref, AssignRetainedKeepsTheSameObjectAlive) {
    auto* probe = new Probe();
    Probe* slot = nullptr;
    engine::assignRetained(slot, probe);
    probe->release();                     // the creator's reference
    engine::assignRetained(slot, probe);  // same object again: no release in between
    EXPECT_EQ(slot->getReferenceCount(), 1u);
    engine::assignRetained(slot, static_cast<Probe*>(nullptr));
    EXPECT_EQ(slot, nullptr);
}

TEST(Ref, CopyHasItsOwnCount) {
    Probe a;
    a.retain();
    // The source stands at 2, yet the copy starts at 1.
    Probe b(a);
    EXPECT_EQ(b.getReferenceCount(), 1u);
    a.release();
}

}  // namespace
