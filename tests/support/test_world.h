/*
 * A test fixture that owns a world and advances it through a headless driver, and a vector check
 * that applies its tolerance to each component.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/loop/frame_driver.h"
#include "engine/loop/world.h"

namespace LoomTest {

// A world stepped at a fixed delta.
class WorldTest : public ::testing::Test {
protected:
    static constexpr float kDelta = 0.1f;
    Loom::World world;
    // Members are built in order of declaration, so the driver and the references below must
    // follow `world`.
    Loom::HeadlessDriver driver{world, kDelta};
    Loom::Scene& scene = world.scene();
    Loom::TweenManager& tweens = world.tweens();
    void Step(int frames = 1) { driver.Step(frames); }
};

inline void ExpectNear(Loom::Vec3 a, Loom::Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace LoomTest
