// The game's CPU time per frame while the player scrolls through the collections on the level selection,
// engine and game together, without rendering: the frame step and the UI's draw list. A scroll button is
// tapped with the pointer once a second, to and fro across the list, so most frames carry a camera blend
// and the buttons' fades; heap allocations are counted per frame, and apart for the frames of a tap.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/loop/world.h"
#include "engine/ui/ui_system.h"
#include "screens/level_selection_screen.h"
#include "services/collections_list.h"
#include "support/game_world.h"
#include "support/temp_folder.h"

namespace {

using namespace Pegloom;

constexpr float kDelta = 1.0f / 60;
constexpr int kFramesPerScroll = 60;

Loom::Vec2 Centre(const RectTransform& rt) {
    Loom::Rect r = rt.ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// The installed game with the level selection up on the first level's collection, panels in.
struct Selecting {
    LoomTest::TempFolder data;
    Loom::World world;
    CompositionRoot& root = LoomTest::InstallGame(world, data.Path());
    Screens::LevelSelectionScreen& screen = root.Get<Screens::LevelSelectionScreen>();
    int count = root.Get<CollectionsList>().CollectionsCount();
    Loom::UiDrawList list;
    bool forward = true;

    Selecting() {
        screen.Show(*root.Content().RegularLevels().front());
        for (int i = 0; i < 180; ++i) Frame();
    }
    void Frame() {
        world.Step(kDelta);
        UiSystem::Of(world).BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    // Presses the button towards the end not reached yet; it is let go of in the next frame.
    void Press() {
        int at = screen.ActiveCollectionIndex();
        if (at == count - 1) forward = false;
        if (at == 0) forward = true;
        world.input().SetPointerPosition(
            Centre(forward ? *screen.LeftRectTransform() : *screen.RightRectTransform()));
        world.input().SetPointerDown(true);
    }
};

void BM_LevelSelectionScrolling(benchmark::State& state) {
    Selecting selecting;
    std::size_t frames = 0, allocations = 0, tapFrames = 0, tapAllocations = 0;
    int scrolls = 0;
    for (auto _ : state) {
        int phase = static_cast<int>(frames % kFramesPerScroll);
        bool tap = phase < 2;
        std::size_t before = PegloomBench::AllocationCount();
        if (phase == 0) selecting.Press();
        if (phase == 1) selecting.world.input().SetPointerDown(false);
        selecting.Frame();
        std::size_t made = PegloomBench::AllocationCount() - before;
        allocations += made;
        if (tap) tapFrames += 1, tapAllocations += made;
        scrolls += phase == 1;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocs_per_frame_between_taps"] =
        static_cast<double>(allocations - tapAllocations) / static_cast<double>(frames - tapFrames);
    state.counters["allocs_per_scroll"] = scrolls ? static_cast<double>(tapAllocations) / scrolls : 0;
    state.counters["scrolls"] = scrolls;
}
BENCHMARK(BM_LevelSelectionScrolling)->Iterations(kFramesPerScroll * 24)->Unit(benchmark::kMicrosecond);

}  // namespace
