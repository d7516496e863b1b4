// One frame of the engine core with many running tweens or many stepped components.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/loop/world.h"

namespace {

constexpr int kCount = 10000;
constexpr float kDelta = 1.0f / 60.0f;

class Spinner : public Loom::ComponentOf<Spinner> {
public:
    float angle = 0;
    void OnUpdate() override { angle += 90.0f * world().time().Delta(); }
};

// Reports time per item and heap allocations per frame over the timed loop.
template <class Frame>
void RunFrames(benchmark::State& state, Frame&& frame) {
    frame();  // warm up: first steps start components and begin tweens
    std::size_t before = PegloomBench::AllocationCount();
    for (auto _ : state) frame();
    std::size_t allocations = PegloomBench::AllocationCount() - before;
    // Printed in seconds with an SI prefix: "27n" is 27 ns per tween or component.
    state.counters["time_per_item"] =
        benchmark::Counter(static_cast<double>(kCount),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_FrameWithRunningTweens(benchmark::State& state) {
    Loom::World world;
    for (int i = 0; i < kCount; ++i) {
        auto& o = world.scene().CreateObject("Bead");
        world.tweens()
            .LocalMove(o.transform(), {1.0f * i, 1, 0}, 0.5f + 0.001f * i)
            ->SetLoops(-1, Loom::LoopType::Yoyo);
    }
    RunFrames(state, [&] { world.Step(kDelta); });
}
BENCHMARK(BM_FrameWithRunningTweens)->Unit(benchmark::kMicrosecond);

void BM_FrameWithSteppedComponents(benchmark::State& state) {
    Loom::World world;
    for (int i = 0; i < kCount; ++i) world.scene().CreateObject("Spinner").AddComponent<Spinner>();
    RunFrames(state, [&] { world.Step(kDelta); });
}
BENCHMARK(BM_FrameWithSteppedComponents)->Unit(benchmark::kMicrosecond);

// Tweens of every transform kind, so the figure is not only the cheapest kind.
void BM_FrameWithMixedTweens(benchmark::State& state) {
    Loom::World world;
    auto& tw = world.tweens();
    for (int i = 0; i < kCount; ++i) {
        auto& o = world.scene().CreateObject("Coin");
        Loom::TweenPtr t;
        switch (i % 5) {
            case 0:
                t = tw.Move(o.transform(), {1, 2, 3}, 1);
                break;
            case 1:
                t = tw.Rotate(o.transform(), {0, 360, 0}, 1, Loom::RotateMode::FastBeyond360);
                break;
            case 2:
                t = tw.Scale(o.transform(), 2, 1);
                break;
            case 3:
                t = tw.Jump(o.transform(), {2, 0, 2}, 0.5f, 1, 1);
                break;
            default:
                t = tw.PunchScale(o.transform(), {0.3f, 0.3f, 0.3f}, 1);
                break;
        }
        t->SetLoops(-1, Loom::LoopType::Restart);
    }
    RunFrames(state, [&] { world.Step(kDelta); });
}
BENCHMARK(BM_FrameWithMixedTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
