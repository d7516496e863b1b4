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

TEST(WorldExtension, OnePerWorldMadeOnFirstUse) {
    World a, b;
    a.Extension<Counter>().value = 3;
    EXPECT_EQ(a.Extension<Counter>().value, 3);
    EXPECT_EQ(b.Extension<Counter>().value, 0) << "state must not leak between worlds";
    EXPECT_NE(&a.Extension<Counter>(), &b.Extension<Counter>());
    // Types never share a slot, and a type that wants its world gets it.
    EXPECT_EQ(a.Extension<Bound>().world, &a);
    EXPECT_EQ(b.Extension<Bound>().world, &b);
    EXPECT_EQ(a.Extension<Counter>().value, 3);
}

}  // namespace
