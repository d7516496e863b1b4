#include <gtest/gtest.h>

#include "engine/loop/world.h"

using namespace Loom;

namespace {

struct Counter {
    int value = 0;
};

struct Bound {
    explicit Bound(World& w) : world(&w) {}
    World* world;
};

TEST(WorldSubsystemState, OnePerWorldMadeOnFirstUse) {
    World a, b;
    a.Subsystem<Counter>().value = 3;
    EXPECT_EQ(a.Subsystem<Counter>().value, 3);
    EXPECT_EQ(b.Subsystem<Counter>().value, 0) << "state must not leak between worlds";
    EXPECT_NE(&a.Subsystem<Counter>(), &b.Subsystem<Counter>());
    // Types never share a slot, and a type that wants its world gets it.
    EXPECT_EQ(a.Subsystem<Bound>().world, &a);
    EXPECT_EQ(b.Subsystem<Bound>().world, &b);
    EXPECT_EQ(a.Subsystem<Counter>().value, 3);
}

}  // namespace
