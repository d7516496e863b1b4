// The game's CPU time per frame while crafting, engine and game together, without rendering: an N x N
// stage (the argument: 16, 32 or 64) placed one bead a frame with the keyboard shortcut held, the same with
// the pointer held on a box (every box casts its ray each frame), and the ironing of its 4096 beads with the
// iron pressed and dragged over the board.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "autoplay/stage_autopilot.h"
#include "crafting/beads_screen.h"
#include "engine/loop/world.h"
#include "four_colour_level.h"
#include "services/camera_controller.h"
#include "support/game_world.h"
#include "support/temp_folder.h"

namespace {

using namespace Pegloom;
using Loom::Key;

constexpr float kDelta = 1.0f / 60;

std::unique_ptr<Levels::Config::LevelConfig> BigLevel(
    int side, std::shared_ptr<Levels::Config::LevelBeadsSettings> settings) {
    Common::ColorsMatrix pixels(side, side);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) pixels(r, c) = (r / 8 + c / 8) % 4;
    Levels::Config::LevelStage::Flags flags;
    flags.needsIroning = true;
    return PegloomBench::FourColourLevel("Big", {{pixels, flags}}, std::move(settings));
}

// The installed game with the big stage under way on its beads screen, its boxes in place.
struct Crafting {
    LoomTest::TempFolder data;
    Loom::World world;
    CompositionRoot& root = LoomTest::InstallGame(world, data.Path());
    std::unique_ptr<Levels::Config::LevelConfig> level;
    BeadsScreen& screen = root.Get<BeadsScreen>();
    Camera& camera = *root.Get<CameraController>().OutputCamera();

    explicit Crafting(int side) : level(BigLevel(side, root.Content().BeadsSettings().at("classic"))) {
        screen.StartSingleStage(*level, 0);
        while (screen.GetPhase() != BeadsScreen::Phase::Placing) world.Step(kDelta);
        for (int i = 0; i < 60; ++i) world.Step(kDelta);
    }
    void HoldShortcut(bool down) {
        world.input().SetKeyDown(Key::LeftControl, down);
        world.input().SetKeyDown(Key::Space, down);
    }
    // The pointer held on the first box: while it is held every box not punching casts its ray each
    // frame, and the first one places a bead whenever its punch has ended.
    void HoldPointerOnABox() {
        const Ref<BeadBox>& box = screen.Tweezers().Boxes().front();
        Vec3 at = camera.WorldToScreenPoint(box->transform().Position());
        world.input().SetPointerPosition({at.x, at.y});
        world.input().SetPointerDown(true);
        box->OnBoxHit.Subscribe([this] { ++boxHits; });
    }
    int boxHits = 0;
};

// The stage placed by the held shortcut, one bead a frame; with `pointerOnABox` the pointer is held on a
// box meanwhile, and its beads come on top.
void PlayTheStage(benchmark::State& state, bool pointerOnABox) {
    const int side = static_cast<int>(state.range(0));
    auto start = [pointerOnABox, side] {
        auto crafting = std::make_unique<Crafting>(side);
        crafting->HoldShortcut(true);
        if (pointerOnABox) crafting->HoldPointerOnABox();
        return crafting;
    };
    auto crafting = start();
    std::size_t frames = 0, allocations = 0, allocatingFrames = 0;
    int boxHits = 0;
    for (auto _ : state) {
        if (!crafting->screen.Tweezers().IsPlacing()) {
            state.PauseTiming();
            boxHits += crafting->boxHits;
            crafting = start();
            state.ResumeTiming();
        }
        std::size_t before = PegloomBench::AllocationCount();
        crafting->world.Step(kDelta);
        std::size_t made = PegloomBench::AllocationCount() - before;
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
        ++frames;
    }
    boxHits += crafting->boxHits;
    state.counters["beads_on_board"] = static_cast<double>(crafting->screen.Tweezers().PlacedBeads().size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    if (pointerOnABox) state.counters["box_hits"] = boxHits;
}

void BM_PlaceOneBeadAFrame(benchmark::State& state) {
    PlayTheStage(state, false);
}
// As many frames as the big board has beads: the smaller boards are started again as they fill.
BENCHMARK(BM_PlaceOneBeadAFrame)->Arg(16)->Arg(32)->Arg(64)->Iterations(4095)->Unit(benchmark::kMicrosecond);

void BM_PlaceOneBeadAFramePointerHeldOnABox(benchmark::State& state) {
    PlayTheStage(state, true);
}
// The box's beads fill the board about a tenth sooner: fewer frames, so that both cases cover the same
// filling of the board.
BENCHMARK(BM_PlaceOneBeadAFramePointerHeldOnABox)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Iterations(3600)
    ->Unit(benchmark::kMicrosecond);

// The board filled and the tweezers gone: the iron comes in.
std::unique_ptr<Crafting> ReadyToIron(int side) {
    auto crafting = std::make_unique<Crafting>(side);
    crafting->HoldShortcut(true);
    while (crafting->screen.GetPhase() == BeadsScreen::Phase::Placing) crafting->world.Step(kDelta);
    crafting->HoldShortcut(false);
    for (int i = 0; i < 30; ++i) crafting->world.Step(kDelta);
    for (int i = 0; i < 600 && crafting->screen.GetPhase() != BeadsScreen::Phase::Ironing; ++i)
        crafting->world.Step(kDelta);
    return crafting;
}

// The autopilot presses the iron and steers it to the nearest bead still to melt (its own search over the
// beads, a few microseconds, counts in the frame), lifting it now and then. A board whose beads have all
// melted is filled again, untimed.
struct IronRun {
    std::unique_ptr<Crafting> crafting;
    std::unique_ptr<StageAutopilot> autopilot;
    int melted = 0;

    explicit IronRun(int side) : crafting(ReadyToIron(side)) {
        autopilot = std::make_unique<StageAutopilot>(crafting->screen, crafting->camera, 0, 1);
    }
    bool IsIroning() const { return crafting->screen.GetPhase() == BeadsScreen::Phase::Ironing; }
};

void BM_IronTheBoard(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    auto run = std::make_unique<IronRun>(side);
    std::size_t frames = 0, allocations = 0, allocatingFrames = 0, boards = 1;
    for (auto _ : state) {
        if (!run->IsIroning()) {
            state.PauseTiming();
            run = std::make_unique<IronRun>(side);
            ++boards;
            state.ResumeTiming();
        }
        std::size_t before = PegloomBench::AllocationCount();
        run->crafting->world.Step(kDelta);
        std::size_t made = PegloomBench::AllocationCount() - before;
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
        ++frames;
    }
    const BeadListPtr& left = run->crafting->screen.Ironing().PlacedBeads();
    state.counters["beads_left"] = static_cast<double>(left ? left->size() : 0);
    state.counters["boards"] = static_cast<double>(boards);
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_IronTheBoard)->Arg(16)->Arg(32)->Arg(64)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
