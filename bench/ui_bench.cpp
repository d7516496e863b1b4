// The UI's cost per frame for a busy screen: the frame step (layout and pointer) and building the draw
// list the renderer takes, with heap allocations per frame (none are wanted once the screen is built).
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "engine/loop/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_system.h"
#include "services/ui_icons.h"

namespace {

using namespace Loom;

// 12 panels, each with a sliced background, an icon button and a coin label: 36 graphics, 12 buttons.
void BuildScreen(World& world) {
    UiSystem& ui = UiSystem::Of(world);
    Pegloom::UiIcons::AddTo(*ui.Sprites());
    Canvas& canvas = world.scene().CreateObject("Canvas").AddComponent<Canvas>();
    for (int i = 0; i < 12; ++i) {
        auto& panel = RectTransform::Create(world.scene(), "Panel", &canvas.transform());
        panel.Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20.0f - 150.0f * i}, {900, 130});
        Image& back = panel.gameObject().AddComponent<Image>();
        back.SetSprite(*ui.Sprites()->Find(Pegloom::UiIcons::kPanel));
        back.SetType(ImageType::Sliced);
        auto& icon = RectTransform::Create(world.scene(), "Icon", &panel.transform());
        icon.Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {100, 100});
        icon.gameObject().AddComponent<Image>().SetSprite(*ui.Sprites()->Find(Pegloom::UiIcons::kSound));
        icon.gameObject().AddComponent<Button>();
        auto& text = RectTransform::Create(world.scene(), "Coins", &panel.transform());
        Label& label = text.gameObject().AddComponent<Label>();
        label.SetFontSize(56);
        label.SetText("<sprite=\"icon_coin\" index=0>" + std::to_string(1000 + 37 * i));
    }
}

template <class Frame>
void RunFrames(benchmark::State& state, Frame&& frame) {
    frame();  // warm up: glyphs rasterised, lists at their size
    std::size_t before = PegloomBench::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] = static_cast<double>(PegloomBench::AllocationCount() - before) /
                                         static_cast<double>(state.iterations());
}

void BM_UiFrameStep(benchmark::State& state) {
    World world;
    BuildScreen(world);
    world.input().SetPointerPosition({540, 900});
    RunFrames(state, [&] { world.Step(1.0f / 60.0f); });
}
BENCHMARK(BM_UiFrameStep)->Unit(benchmark::kMicrosecond);

void BM_UiBuildDrawList(benchmark::State& state) {
    World world;
    BuildScreen(world);
    UiDrawList list;
    RunFrames(state, [&] {
        UiSystem::Of(world).BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    });
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_UiBuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
