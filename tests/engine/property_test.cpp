#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation_track.h"
#include "engine/scene/property.h"
#include "support/test_world.h"

using namespace Loom;

namespace {

// A number on a target whose life the test ends by hand, counting every read and write of it.
class PropertyOfDeadTarget : public LoomTest::WorldTest {
protected:
    LifePtr life = std::make_shared<LifeState>();
    float value = 0;
    int reads = 0, writes = 0;

    Property<float> Watched() {
        return {life, [this] { return ++reads, value; }, [this](const float& v) { ++writes, value = v; }};
    }
    void Die() {
        life->alive = false;
        reads = writes = 0;
    }
};

TEST_F(PropertyOfDeadTarget, TweenCompletedAfterTheDeathNeitherReadsNorWrites) {
    auto tween = tweens.To(Watched(), 1, 0.5f);
    Die();
    tween->Complete();  // begins it: the start value would be read here
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(writes, 0);
}

TEST_F(PropertyOfDeadTarget, BoundTrackStopsWritingAtTheDeath) {
    AnimationTrack<float> track("", [this](GameObject&) { return Watched(); });
    track.Key(0, 0).Key(1, 1);
    BoundTrack bound = track.Bind(scene.CreateObject("Bead"));
    bound(0.5f);
    EXPECT_EQ(writes, 1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Die();
    bound(0.8f);
    EXPECT_EQ(writes, 0);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

}  // namespace
