#include <gtest/gtest.h>

#include <vector>

#include "support/test_world.h"

using namespace Loom;

namespace {

struct Recorder : HapticOutput {
    std::vector<HapticKind> felt;
    void Pulse(HapticKind kind, const RumblePattern&) override { felt.push_back(kind); }
};

class HapticsTest : public LoomTest::WorldTest {};

TEST_F(HapticsTest, EveryPulseIsRecordedWithItsFrameAndOnlyRumbleRequestsReachTheOutput) {
    Recorder rumble;
    world.haptics().SetOutput(&rumble);
    Step();
    world.haptics().Play(HapticKind::MediumImpact);
    Step();
    world.haptics().Play(HapticKind::Success, false);
    world.haptics().Play(HapticKind::HeavyImpact);
    const auto& r = world.haptics().Records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, HapticKind::MediumImpact);
    EXPECT_EQ(r[0].frame, 1u);
    EXPECT_EQ(r[1].frame, 2u);
    EXPECT_FALSE(r[1].controllerRumble);
    EXPECT_EQ(rumble.felt, (std::vector<HapticKind>{HapticKind::MediumImpact, HapticKind::HeavyImpact}));
    world.haptics().SetOutput(nullptr);
}

TEST(Haptics, HeavierKindsRumbleHarderAndSuccessBeatsTwice) {
    auto strength = [](HapticKind k) {
        RumblePattern p = Haptics::PatternOf(k);
        return (p.low + p.high) * p.milliseconds;
    };
    EXPECT_LT(strength(HapticKind::LightImpact), strength(HapticKind::MediumImpact));
    EXPECT_LT(strength(HapticKind::MediumImpact), strength(HapticKind::HeavyImpact));
    EXPECT_GT(Haptics::PatternOf(HapticKind::Success).secondBeatDelayMs, 0);
}

}  // namespace
