/*
 * Checks tweens and sequences by stepping a world and reading the values they write. Step()
 * advances 0.1 s, so a linear tween's progress is the number of steps times 0.1 over its duration.
 * Fixture helpers make linear tweens that write a float and, where order matters, append a name to
 * `log` on completion; comparing the whole log fixes both the order and the number of callbacks.
 * Later tests cover tweens on scene objects, the reuse of tween memory, the lifetime of captured
 * data and the easing curves.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/tween/ease.h"
#include "support/test_world.h"

using namespace Loom;
using LoomTest::ExpectNear;

namespace {

class TweenTest : public LoomTest::WorldTest {
protected:
    float value = 0;
    std::vector<std::string> log;
    // A linear 0 -> 1 number on `value`.
    TweenPtr Number(float duration, float to = 1) {
        auto t = tweens.Float(nullptr, 0, to, duration, [this](float v) { value = v; });
        // The default ease is curved; linear makes the expected values plain fractions of the
        // duration.
        t->SetEase(Ease::Linear);
        return t;
    }
    // The setter keeps the raw `out` pointer, so that float must live for as long as steps run the
    // tween. The name is captured by copy and logged on completion.
    TweenPtr Logged(float duration, std::string name, float* out) {
        auto t = tweens.Float(nullptr, 0, 1, duration, [out](float v) { *out = v; });
        t->SetEase(Ease::Linear).OnComplete([this, name] { log.push_back(name); });
        return t;
    }
};

struct StepCase {
    float duration;
    // Steps of 0.1 s until completion, rounded up: 0.25 s needs 3.
    int stepsToEnd;
};

// Adds a parameter to a fixture that already derives from a test class, hence WithParamInterface
// and not TestWithParam.
class TweenEndsOnStep : public TweenTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TweenEndsOnStep, LeftoverTimeMakesItEndExactly) {
    auto [duration, steps] = GetParam();
    bool done = false;
    Number(duration, 5)->OnComplete([&] { done = true; });
    // Runs every step but the last. Durations that end on the first step, such as 0 and 0.1, skip
    // the loop.
    for (int i = 1; i < steps; ++i) {
        Step();
        EXPECT_FALSE(done) << "step " << i;
    }
    Step();
    EXPECT_TRUE(done);
    // The 0.25 s case has been given 0.3 s by now; without a clamp it would read 5 * 0.3 / 0.25 =
    // 6.
    EXPECT_FLOAT_EQ(value, 5);
}

INSTANTIATE_TEST_SUITE_P(Durations, TweenEndsOnStep,
                         ::testing::Values(StepCase{0.3f, 3}, StepCase{0.25f, 3}, StepCase{0.1f, 1},
                                           StepCase{0, 1}, StepCase{1.0f, 10}, StepCase{0.7f, 7}));

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    auto t = tweens.Float(nullptr, 0, 1, 1, [this](float v) { value = v; });
    EXPECT_EQ(t->GetEase(), Ease::OutQuad);
    Step(5);
    // Half the time has passed, and OutQuad gives 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(value, 0.75f, 1e-5);
}

TEST_F(TweenTest, DelayWaitsThenPassesItsLeftover) {
    Number(0.2f)->SetDelay(0.15f);
    Step();
    EXPECT_EQ(value, 0);
    Step();  // 0.05 of the delay left, 0.05 into the tween
    EXPECT_NEAR(value, 0.25f, 1e-5);
}

TEST_F(TweenTest, SequenceGivesTheNextTweenTheRemainder) {
    float a = 0, b = 0;
    auto seq = tweens.NewSequence();
    seq->Append(Logged(0.25f, "a", &a)).Append(Logged(0.2f, "b", &b));
    Step(2);
    // 0.2 s of 0.25 s is 0.8, and the second tween has not begun.
    EXPECT_NEAR(a, 0.8f, 1e-5);
    EXPECT_EQ(b, 0);
    Step();  // 0.3: a ended at 0.25, b got 0.05
    EXPECT_EQ(a, 1);
    EXPECT_NEAR(b, 0.25f, 1e-5);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_FLOAT_EQ(seq->Duration(), 0.45f);
}

TEST_F(TweenTest, JoinInsertAndCallbacksRunAtTheirStep) {
    float a = 0, b = 0, c = 0;
    auto seq = tweens.NewSequence();
    // Lays out a from 0 to 0.2, b beside it from 0 to 0.4, and c from 0.1 to 0.2. The interval
    // follows the latest end, 0.4, not the end of a, so the callback and the sequence's own end
    // both fall at 0.5.
    seq->Append(Logged(0.2f, "a", &a))
        .Join(Logged(0.4f, "b", &b))
        .Insert(0.1f, Logged(0.1f, "c", &c))
        .AppendInterval(0.1f)
        .AppendCallback([this] { log.push_back("callback"); })
        .OnComplete([this] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq->Duration(), 0.5f);
    Step();
    EXPECT_NEAR(b, 0.25f, 1e-5);
    EXPECT_NEAR(c, 0, 1e-5);  // just reached its start
    Step();
    // Both end at 0.2 in the same frame, and a is logged first.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b", "callback", "done"}));
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, SequenceIsLockedOnceItHasStarted) {
    float a = 0, late = 0;
    auto seq = tweens.NewSequence();
    seq->Append(Logged(0.2f, "a", &a));
    EXPECT_FALSE(seq->IsLocked());
    Step();
    EXPECT_TRUE(seq->IsLocked());
    auto lateTween = Logged(0.3f, "late", &late);
    // All three additions are refused because the sequence has already played: its duration stays
    // at 0.2 and "x" is never logged.
    seq->Join(lateTween).Append(Logged(0.1f, "never", &late)).AppendCallback([this] { log.push_back("x"); });
    EXPECT_FLOAT_EQ(seq->Duration(), 0.2f);
    // Refused tweens play on their own.
    Step(3);
    EXPECT_EQ(late, 1);
    // In the second frame the sequence ends a at 0.2, and the tween named "never", which began a
    // frame later, reaches its own 0.1. The 0.3 s one needs two frames more.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "never", "late"}));
}

TEST_F(TweenTest, CompleteNowSetsEndValuesAndRunsCallbacksOnce) {
    float a = 0, b = 0;
    int completions = 0;
    auto seq = tweens.NewSequence();
    seq->Append(Logged(0.3f, "a", &a))
        .AppendCallback([this] { log.push_back("between"); })
        .Append(Logged(0.3f, "b", &b))
        .OnComplete([&] { ++completions; });
    // No frame has run yet. Completing still passes through the children and the callback in
    // timeline order, so the log reads as if the sequence had been played.
    seq->Complete();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "between", "b"}));
    // Further frames must not run any of the callbacks again.
    Step(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, KeptSequenceRestartsFromItsStartValues) {
    // The colour box's press: up to 1.2 and back, kept after completion and completed at once.
    auto& box = scene.CreateObject("Box");
    auto seq = tweens.NewSequence();
    seq->Append(tweens.Scale(box.transform(), 1.2f, 0.08f))
        .Append(tweens.Scale(box.transform(), 1.0f, 0.08f))
        .SetEase(Ease::OutQuad)
        .SetAutoKill(false);
    seq->Complete();
    EXPECT_FALSE(seq->IsPlaying());
    EXPECT_FLOAT_EQ(box.transform().LocalScale().x, 1.0f);
    for (int round = 0; round < 2; ++round) {
        seq->Restart();
        EXPECT_TRUE(seq->IsPlaying());
        // A quarter of the 0.16 s. The sequence's OutQuad turns 0.25 into 0.4375, which is 0.07 s
        // on the timeline and 0.875 of the first scaling. With that tween's default ease the scale
        // is about 1.197.
        world.Step(0.04f);
        EXPECT_GT(box.transform().LocalScale().x, 1.15f);
        // Brings the total to 0.16 s, the exact end. The sequence stops playing but stays active
        // because auto kill is off, which is what lets the next round restart it.
        world.Step(0.12f);
        EXPECT_FLOAT_EQ(box.transform().LocalScale().x, 1.0f);
        EXPECT_FALSE(seq->IsPlaying());
        EXPECT_TRUE(seq->IsActive());
    }
}

TEST_F(TweenTest, TweenKilledBeforeItEndsNeverCompletes) {
    bool done = false;
    auto t = Number(0.3f);
    t->OnComplete([&] { done = true; });
    Step();
    t->Kill();
    Step(5);
    EXPECT_FALSE(done);
    // Killing leaves the value where the single step put it, 0.1 / 0.3, and does not jump to the
    // end.
    EXPECT_NEAR(value, 1.0f / 3, 1e-5);
}

TEST_F(TweenTest, TwoLoopsWithRestart) {
    auto t = Number(0.2f);
    t->SetLoops(2, LoopType::Restart);
    Step();
    EXPECT_NEAR(value, 0.5f, 1e-5);
    Step(2);  // 0.3: second loop, 0.1 in
    EXPECT_NEAR(value, 0.5f, 1e-5);
    Step();
    // At 0.4 s both loops are over, and the value rests at the end instead of rewinding once more.
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, LoopingSequenceReplaysItsCallbacks) {
    float a = 0;
    int callbacks = 0, completions = 0;
    auto seq = tweens.NewSequence();
    seq->Append(Logged(0.2f, "a", &a))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(2, LoopType::Restart)
        .OnComplete([&] { ++completions; });
    Step(3);
    // At 0.3 s the callback placed at 0.2 has run for the first loop only. The child's own
    // completion is logged once per loop, while the sequence's OnComplete waits for the last one.
    EXPECT_EQ(callbacks, 1);
    EXPECT_NEAR(a, 0.5f, 1e-5);  // rewound and replaying
    Step();
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
}

TEST_F(TweenTest, LoopingTweenInsideASequenceLastsAllItsLoops) {
    float a = 0;
    auto seq = tweens.NewSequence();
    // SetLoops returns a reference, so shared_from_this recovers the owning pointer that Append
    // takes. The child fills 3 * 0.1 s and logs "a" once, after its last loop.
    seq->Append(Logged(0.1f, "a", &a)->SetLoops(3).shared_from_this()).AppendCallback([this] {
        log.push_back("after");
    });
    EXPECT_FLOAT_EQ(seq->Duration(), 0.3f);
    Step(2);
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "after"}));
}

TEST_F(TweenTest, NestedSequenceRunsItsOwnCallbacks) {
    float a = 0, b = 0;
    auto inner = tweens.NewSequence();
    inner->Append(Logged(0.1f, "a", &a)).OnComplete([this] { log.push_back("inner"); });
    auto outer = tweens.NewSequence();
    outer->Append(inner).Append(Logged(0.1f, "b", &b)).OnComplete([this] { log.push_back("outer"); });
    Step(2);
    // The inner sequence completes before b does, so its callback comes between the two.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "inner", "b", "outer"}));
}

TEST_F(TweenTest, WholeSequenceEaseWarpsItsTimeline) {
    float a = 0;
    auto seq = tweens.NewSequence();
    seq->Append(Logged(1.0f, "a", &a)).SetEase(Ease::OutQuad);
    Step(5);
    // The ease maps half the elapsed time to 0.75 of the timeline. The child is linear, so it
    // shows that figure directly.
    EXPECT_NEAR(a, 0.75f, 1e-5);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    float unscaled = 0;
    Number(1.0f);
    tweens.Float(nullptr, 0, 1, 1, [&](float v) { unscaled = v; })->SetEase(Ease::Linear).SetUnscaled(true);
    world.time().SetTimeScale(0);
    Step(3);
    EXPECT_EQ(value, 0);
    EXPECT_NEAR(unscaled, 0.3f, 1e-5);
    EXPECT_NEAR(world.time().UnscaledTime(), 0.3, 1e-6);
    world.time().SetTimeScale(1);
    // The scaled tween picks up from 0 and gains just this frame's 0.1; the frozen time is not
    // caught up.
    Step();
    EXPECT_NEAR(value, 0.1f, 1e-5);
}

TEST_F(TweenTest, TweenOnDestroyedTargetStopsSilently) {
    auto& bead = scene.CreateObject("Bead");
    bool done = false;
    tweens.MoveX(bead.transform(), 5, 0.3f)->OnComplete([&] { done = true; });
    Step();
    // The tween still has 0.2 s to run. It must drop out of the active list without completing
    // once its target is gone.
    scene.Destroy(bead);
    Step(5);
    EXPECT_FALSE(done);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, JumpReachesArcHeightMidwayAndEndsOnTarget) {
    auto& bead = scene.CreateObject("Bead");
    bead.transform().SetPosition({0, 1, 0});
    tweens.Jump(bead.transform(), {2, 1, 4}, 0.5f, 1, 1.0f)->SetEase(Ease::Linear);
    Step(5);
    // Halfway along, the straight path is at (1, 1, 2), and the arc adds its full height of 0.5.
    ExpectNear(bead.transform().Position(), {1, 1.5f, 2});
    Step(5);
    ExpectNear(bead.transform().Position(), {2, 1, 4}, 1e-6f);
}

TEST_F(TweenTest, SeveralJumpsLandBetweenArcs) {
    auto& bead = scene.CreateObject("Bead");
    // Two jumps in 1 s touch down at 0.5 and peak at 0.25 and 0.75. Steps of 0.1 never land on
    // those peaks, so the arc function is also sampled directly below.
    tweens.Jump(bead.transform(), {0, 0, 0}, 0.3f, 2, 1.0f)->SetEase(Ease::Linear);
    Step(2);
    EXPECT_NEAR(bead.transform().Position().y, 0.3f * JumpArc(0.2f, 2), 1e-5);
    Step(3);
    EXPECT_NEAR(bead.transform().Position().y, 0, 1e-5);
    EXPECT_NEAR(JumpArc(0.25f, 2), 1, 1e-6);
    EXPECT_NEAR(JumpArc(0.75f, 2), 1, 1e-6);
}

TEST_F(TweenTest, PunchSwingsAroundTheStartAndEndsOnIt) {
    auto& label = scene.CreateObject("Label");
    tweens.PunchScale(label.transform(), {0.5f, 0.5f, 0.5f}, 1.0f, 10, 1);
    float highest = 1, lowest = 1;
    // Covers nine of the ten steps to catch the swings to both sides; the tenth has to land on the
    // start scale.
    for (int i = 0; i < 9; ++i) {
        Step();
        highest = std::max(highest, label.transform().LocalScale().x);
        lowest = std::min(lowest, label.transform().LocalScale().x);
    }
    Step();
    EXPECT_FLOAT_EQ(label.transform().LocalScale().x, 1.0f);
    EXPECT_GT(highest, 1.3f);
    EXPECT_LT(lowest, 0.8f);
}

TEST_F(TweenTest, RotationKinds) {
    auto& coin = scene.CreateObject("Coin");
    // Beyond 360: a full turn about up ends where it started.
    auto spin = tweens.Rotate(coin.transform(), {0, 360, 0}, 0.4f, RotateMode::FastBeyond360);
    spin->SetEase(Ease::Linear);
    // Half of 360 degrees points the coin backwards. Reducing the angle to 0 first would leave it
    // unmoved.
    Step(2);
    ExpectNear(coin.transform().Forward(), Vec3::Back());
    Step(2);
    ExpectNear(coin.transform().Forward(), Vec3::Forward());
    // The short way from 350 to 10 passes through 0, never through 180.
    coin.transform().SetEulerAngles({0, 350, 0});
    tweens.Rotate(coin.transform(), {0, 10, 0}, 0.2f)->SetEase(Ease::Linear);
    // The short way is 20 degrees, so half of it is exactly 0, facing forward. The long way would
    // be facing back at this moment.
    Step();
    ExpectNear(coin.transform().Forward(), Vec3::Forward());
    // About an axis, on top of the start rotation.
    Step();
    // The step above let the previous 0.2 s tween finish, so it no longer writes over this reset.
    coin.transform().SetRotation(Quat::Identity());
    tweens.RotateAround(coin.transform(), Vec3::Up(), 90, 0.1f);
    Step();
    ExpectNear(coin.transform().Forward(), Vec3::Right());
}

// Tweens come and go every frame: once they are done with, their memory is what the next ones get.
TEST_F(TweenTest, TheMemoryOfFinishedTweensIsHandedOutAgain) {
    auto& box = scene.CreateObject("Box");
    auto burst = [&] {
        for (int i = 0; i < 8; ++i) {
            SequencePtr s = tweens.NewSequence();
            s->Append(tweens.Jump(box.transform(), {1, 0, 0}, 1, 1, 0.1f));
            s->Join(tweens.MoveY(box.transform(), 2, 0.1f)).AppendCallback([ref = Ref<GameObject>(box)] {
                ref->SetLayer(1);
            });
        }
    };
    burst();
    Step(2);
    // By now the 0.1 s tweens have ended and the local handles are gone, so the blocks are back on
    // the free list.
    std::size_t freed = tweens.Memory().FreeBlocks();
    ASSERT_GE(freed, 8u * 4) << "a sequence, two tweens and an item list each";
    burst();
    // Nothing has been stepped since the second burst, so its 32 blocks are all still in use.
    EXPECT_EQ(tweens.Memory().FreeBlocks(), freed - 8u * 4) << "all taken from what the first burst left";
    Step(2);
    EXPECT_EQ(tweens.Memory().FreeBlocks(), freed);
    // Shows that the appended callbacks, whose captures used this memory too, really ran.
    EXPECT_EQ(box.Layer(), 1);
}

// A tween may outlive its world (a component holding it goes after the tweens); its memory goes with the
// last handle.
TEST(TweenMemory, ATweenHeldPastItsWorldIsStillSafeToUseAndLetGo) {
    SequencePtr kept;
    // Declared outside the block because the setter holds a reference to it and the sequence
    // outlives the world.
    float value = 0;
    {
        World world;
        kept = world.tweens().NewSequence();
        kept->Append(world.tweens().Float(nullptr, 0, 1, 0.1f, [&value](float v) { value = v; }));
        // Keeps the sequence after it completes, so that it can still be restarted once the world
        // is gone.
        kept->SetAutoKill(false);
        world.Step(0.2f);
    }
    ASSERT_TRUE(kept->IsComplete());
    EXPECT_FLOAT_EQ(value, 1);
    kept->Restart();
    kept.reset();
}

// What a callback captures lives exactly as long as the callback, kept in place or on the heap.
struct CaptureCase {
    const char* name;
    int padding;  // bytes captured beside the counter
};
// GoogleTest picks this overload up to print the parameter by name instead of as raw bytes.
void PrintTo(const CaptureCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenCallbackCaptures : public TweenTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(TweenCallbackCaptures, RunOnceAndGoWithTheTween) {
    auto counter = std::make_shared<int>(0);
    // The size of the returned callback depends on the type of `padding`, which must be known at
    // compile time, hence the two branches below. The arrays are zeroed, so each run adds exactly
    // 1.
    auto make = [&](auto padding) {
        return [counter, padding] { *counter += 1 + static_cast<int>(padding[0]); };
    };
    TweenPtr t = Number(0.1f);
    if (GetParam().padding == 0)
        t->OnComplete(make(std::array<char, 1>{}));
    else
        t->OnComplete(make(std::array<char, 200>{}));
    // One owner is the local pointer and the other the callback stored in the tween; the temporary
    // that was passed in is already gone.
    EXPECT_EQ(counter.use_count(), 2);
    Step(3);
    EXPECT_EQ(*counter, 1);
    t.reset();
    // With the handle dropped, one more frame gives the world the chance to let go of the finished
    // tween before the count is read.
    Step();
    EXPECT_EQ(counter.use_count(), 1) << "the capture is gone with the tween";
}

// The lambda supplies the last part of each test's name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, TweenCallbackCaptures,
                         ::testing::Values(CaptureCase{"InPlace", 0}, CaptureCase{"OnTheHeap", 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, AnEmptyFunctionIsNoCallback) {
    // Calling an empty std::function throws std::bad_function_call, so both OnComplete and
    // AppendCallback have to take it as nothing to run.
    std::function<void()> none;
    Number(0.1f)->OnComplete(none);
    auto seq = tweens.NewSequence();
    seq->Append(Number(0.1f)).AppendCallback(none);
    EXPECT_NO_THROW(Step(2));
    EXPECT_FLOAT_EQ(value, 1);
}

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchKnownPoints) {
    auto [ease, t, expected] = GetParam();
    EXPECT_NEAR(Evaluate(ease, t), expected, 1e-5);
}

// The Back curves leave the 0 to 1 range and mirror each other: InBack at 0.5 is 1 - 1.0876975 =
// -0.0876975. InSine at 0.5 is 1 - cos(45 degrees) = 0.2928932, and InOutSine at 0.25 is half of
// that.
INSTANTIATE_TEST_SUITE_P(
    KnownPoints, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
                      EaseCase{Ease::InOutSine, 0.5f, 0.5f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{Ease::OutBack, 1, 1}, EaseCase{Ease::InBack, 0, 0},
                      EaseCase{Ease::InOutQuad, 0.5f, 0.5f}));

}  // namespace
