// The game's CPU time per frame while crafting, engine and game together, without rendering: a 64 x 64
// stage placed one bead a frame with the keyboard shortcut held, and the ironing of its 4096 beads with
// the iron pressed and dragged over the board.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "app/stage_autopilot.h"
#include "app/stage_harness.h"
#include "engine/loop/world.h"

namespace {

using namespace Pegloom;
using Loom::Key;

constexpr int kSide = 64;
constexpr float kDelta = 1.0f / 60;

std::unique_ptr<Levels::Config::LevelConfig> BigLevel() {
    std::vector<MaterialPtr> palette = {
        MakeMaterial("Red", Color::Hex(0xe53935)), MakeMaterial("Blue", Color::Hex(0x1e88e5)),
        MakeMaterial("White", Color::Hex(0xffffff)), MakeMaterial("Green", Color::Hex(0x43a047))};
    Common::ColorsMatrix pixels(kSide, kSide);
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) pixels(r, c) = (r / 8 + c / 8) % 4;
    Levels::Config::LevelStage::Flags flags;
    flags.needsIroning = true;
    std::vector<Levels::Config::LevelStage> stages{Levels::Config::LevelStage({0, 1, 2, 3}, pixels, flags)};
    auto settings = std::make_shared<Levels::Config::LevelBeadsSettings>("classic", 1.0f);
    return std::make_unique<Levels::Config::LevelConfig>("Big", Common::CollectionType::Room, palette,
                                                         std::move(stages), settings);
}

// A world on the harness with the big stage under way, its boxes in place.
struct Crafting {
    Loom::World world;
    std::unique_ptr<Levels::Config::LevelConfig> level = BigLevel();
    App::StageHarness harness{world};

    Crafting() {
        world.screen().SetSize(1080, 1920);
        harness.Play(*level, 0);
        while (harness.GetPhase() != App::StageHarness::Phase::Placing) world.Step(kDelta);
        for (int i = 0; i < 60; ++i) world.Step(kDelta);
    }
    void HoldShortcut(bool down) {
        world.input().SetKeyDown(Key::LeftControl, down);
        world.input().SetKeyDown(Key::Space, down);
    }
};

void BM_PlaceOneBeadAFrame(benchmark::State& state) {
    auto crafting = std::make_unique<Crafting>();
    crafting->HoldShortcut(true);
    std::size_t frames = 0, allocations = 0;
    for (auto _ : state) {
        if (!crafting->harness.Tweezers().IsPlacing()) {
            state.PauseTiming();
            crafting = std::make_unique<Crafting>();
            crafting->HoldShortcut(true);
            state.ResumeTiming();
        }
        std::size_t before = PegloomBench::AllocationCount();
        crafting->world.Step(kDelta);
        allocations += PegloomBench::AllocationCount() - before;
        ++frames;
    }
    state.counters["beads_on_board"] = static_cast<double>(crafting->harness.Tweezers().PlacedBeads().size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_PlaceOneBeadAFrame)->Iterations(kSide* kSide - 1)->Unit(benchmark::kMicrosecond);

// The board filled and the tweezers gone: the iron comes in.
std::unique_ptr<Crafting> ReadyToIron() {
    auto crafting = std::make_unique<Crafting>();
    crafting->HoldShortcut(true);
    while (crafting->harness.GetPhase() == App::StageHarness::Phase::Placing) crafting->world.Step(kDelta);
    crafting->HoldShortcut(false);
    for (int i = 0; i < 30; ++i) crafting->world.Step(kDelta);
    return crafting;
}

// The autopilot presses the iron and steers it to the nearest bead still to melt (its own search over the
// beads, a few microseconds, counts in the frame), lifting it now and then.
void BM_IronFourThousandBeads(benchmark::State& state) {
    auto crafting = ReadyToIron();
    App::StageAutopilot autopilot(crafting->harness, 0, 1);
    Loom::World& world = crafting->world;
    std::size_t frames = 0, allocations = 0;
    for (auto _ : state) {
        std::size_t before = PegloomBench::AllocationCount();
        world.Step(kDelta);
        allocations += PegloomBench::AllocationCount() - before;
        ++frames;
    }
    const BeadListPtr& left = crafting->harness.Ironing().PlacedBeads();
    state.counters["beads_melted"] = static_cast<double>(kSide * kSide - (left ? left->size() : 0));
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_IronFourThousandBeads)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
