/*
 * Covers the path of a haptic pulse from Play to the outputs plugged into a world, and the rumble
 * pattern chosen for a kind. One output here just collects kinds, while the recorder also keeps
 * the frame and the controller flag of each pulse. Both hear the same pulses, so removing one
 * shows that the other is unaffected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/haptics/haptic_recorder.h"
#include "support/test_world.h"

using namespace Loom;

namespace {

struct Felt : HapticOutput {
    std::vector<HapticKind> kinds;
    void Pulse(const HapticPulse& pulse) override { kinds.push_back(pulse.kind); }
};

class HapticsTest : public LoomTest::WorldTest {};

TEST_F(HapticsTest, EveryOutputHearsEveryPulseWithItsFrameUntilItIsRemoved) {
    Felt felt;
    world.haptics().AddOutput(felt);
    HapticRecorder recorder(world.haptics());
    // The recorded frame follows the steps taken so far: one Step before the first pulse gives 1,
    // and the next Step puts the following two pulses in frame 2.
    Step();
    world.haptics().Play(HapticKind::MediumImpact);
    Step();
    world.haptics().Play(HapticKind::Success, false);
    world.haptics().Play(HapticKind::HeavyImpact);
    const auto& r = recorder.Records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, HapticKind::MediumImpact);
    EXPECT_EQ(r[0].frame, 1u);
    EXPECT_EQ(r[1].frame, 2u);
    EXPECT_TRUE(r[0].controllerRumble);
    EXPECT_FALSE(r[1].controllerRumble);
    EXPECT_EQ(felt.kinds, (std::vector<HapticKind>{HapticKind::MediumImpact, HapticKind::Success,
                                                   HapticKind::HeavyImpact}));
    world.haptics().RemoveOutput(felt);
    world.haptics().Play(HapticKind::LightImpact);
    EXPECT_EQ(felt.kinds.size(), 3u);
    EXPECT_EQ(recorder.Count(HapticKind::LightImpact), 1u);
}

TEST(HapticRecorder, KeepsTheNewestPulsesPastItsCapAndUnplugsWhenItGoes) {
    World world;
    Felt felt;
    world.haptics().AddOutput(felt);
    {
        HapticRecorder recorder(world.haptics());
        for (std::size_t i = 0; i < HapticRecorder::kMaxRecords; ++i)
            world.haptics().Play(HapticKind::LightImpact);
        world.haptics().Play(HapticKind::HeavyImpact);
        // The pulse past the cap makes the recorder drop the oldest half before going on, which
        // leaves half the cap plus the new pulse: with a cap of 8 it would be 5.
        EXPECT_EQ(recorder.Records().size(), HapticRecorder::kMaxRecords / 2 + 1);
        EXPECT_EQ(recorder.Records().back().kind, HapticKind::HeavyImpact);
    }
    world.haptics().Play(HapticKind::Success);  // only the output still plugged in hears it
    EXPECT_EQ(felt.kinds.back(), HapticKind::Success);
}

TEST(Haptics, HeavierKindsRumbleHarderAndSuccessBeatsTwice) {
    // Multiplies the summed levels by the duration, so that a stronger but shorter pattern can be
    // compared with a weaker, longer one.
    auto strength = [](HapticKind k) {
        RumblePattern p = Haptics::PatternOf(k);
        return (p.low + p.high) * p.milliseconds;
    };
    EXPECT_LT(strength(HapticKind::LightImpact), strength(HapticKind::MediumImpact));
    EXPECT_LT(strength(HapticKind::MediumImpact), strength(HapticKind::HeavyImpact));
    EXPECT_GT(Haptics::PatternOf(HapticKind::Success).secondBeatDelayMs, 0);
}

}  // namespace
