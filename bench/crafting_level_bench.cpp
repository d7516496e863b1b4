// The game's CPU time per frame, engine and game together, without rendering, while the autopilot plays a
// 32 x 32 level of three stages through the pointer: it taps the boxes, now and then a wrong one that it
// sometimes takes back with the undo button, and steers the iron. Stage 0 is a new board, stage 1 adds to
// it and is ironed, stage 2 is a new board and is ironed. Each stage is played on the beads screen on its
// own; between stages the screen takes the board away first, as a level does. Reported per phase: one
// iteration is one frame that began in that phase. Besides the allocations per frame, how many of the
// frames allocated at all: a frame that ends a stage (the ironing subscribing to every bead) allocates
// many times where steady placing allocates nothing.
#include <benchmark/benchmark.h>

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
using Levels::Config::LevelStage;

constexpr int kSide = 32;
constexpr float kDelta = 1.0f / 60;
constexpr double kMistakes = 0.1;

// Colours in 4 x 4 patches; `keep` says which cells of the board this stage fills.
template <class Keep>
Common::ColorsMatrix Patches(Keep keep) {
    Common::ColorsMatrix pixels(kSide, kSide);
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            pixels(r, c) = keep(r, c) ? (r / 4 + c / 4) % 4 : Common::ColorsMatrix::Empty;
    return pixels;
}

std::unique_ptr<Levels::Config::LevelConfig> ThreeStageLevel(
    std::shared_ptr<Levels::Config::LevelBeadsSettings> settings) {
    LevelStage::Flags added, ironedNew;
    added.addToPreviousStage = added.needsIroning = true;
    ironedNew.needsIroning = true;
    return PegloomBench::FourColourLevel("Patches",
                                         {{Patches([](int, int c) { return c < kSide / 2; }), {}},
                                          {Patches([](int, int c) { return c >= kSide / 2; }), added},
                                          {Patches([](int, int) { return true; }), ironedNew}},
                                         std::move(settings));
}

// The installed game playing the level from its first stage.
struct LevelRun {
    LoomTest::TempFolder data;
    Loom::World world;
    CompositionRoot& root = LoomTest::InstallGame(world, data.Path());
    std::unique_ptr<Levels::Config::LevelConfig> level =
        ThreeStageLevel(root.Content().BeadsSettings().at("classic"));
    BeadsScreen& screen = root.Get<BeadsScreen>();
    StageAutopilot autopilot{screen, *root.Get<CameraController>().OutputCamera(), kMistakes, 1};
    int stage = 0;
    bool changingStage = false;

    LevelRun() { screen.StartSingleStage(*level, 0); }
    int StageCount() const { return static_cast<int>(level->LevelStages().size()); }
    bool Finished() const {
        return stage == StageCount() - 1 && screen.GetPhase() == BeadsScreen::Phase::Done;
    }
    void Step() {
        if (screen.GetPhase() == BeadsScreen::Phase::Done && !changingStage && stage + 1 < StageCount()) {
            changingStage = true;
            screen.RemoveBeadContainer([this] {
                changingStage = false;
                screen.StartSingleStage(*level, ++stage);
            });
        }
        world.Step(kDelta);
    }
};

void PlayPhase(benchmark::State& state, BeadsScreen::Phase phase) {
    auto run = std::make_unique<LevelRun>();
    std::size_t frames = 0, allocations = 0, allocatingFrames = 0;
    int levels = 1;
    for (auto _ : state) {
        if (run->screen.GetPhase() != phase) {
            state.PauseTiming();
            while (run->screen.GetPhase() != phase) {
                if (run->Finished()) {
                    run = std::make_unique<LevelRun>();
                    ++levels;
                }
                run->Step();
            }
            state.ResumeTiming();
        }
        std::size_t before = PegloomBench::AllocationCount();
        run->Step();
        std::size_t made = PegloomBench::AllocationCount() - before;
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["levels"] = levels;
    state.counters["undos"] = run->autopilot.Undos();
}

// About the frames one level spends in each phase (32553 placing, 15075 ironing), so that each figure
// covers the whole level.
void BM_Level32ThreeStagesPlacing(benchmark::State& state) {
    PlayPhase(state, BeadsScreen::Phase::Placing);
}
BENCHMARK(BM_Level32ThreeStagesPlacing)->Iterations(32500)->Unit(benchmark::kMicrosecond);

void BM_Level32ThreeStagesIroning(benchmark::State& state) {
    PlayPhase(state, BeadsScreen::Phase::Ironing);
}
BENCHMARK(BM_Level32ThreeStagesIroning)->Iterations(15000)->Unit(benchmark::kMicrosecond);

}  // namespace
