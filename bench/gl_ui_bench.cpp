// The UI drawn by the GL renderer at 1080x1920 on the headless device: the demo panel with the advert
// overlay up (about a hundred quads on three textures), against the same frame without UI, with heap
// allocations per frame (none are wanted once textures are uploaded).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "app/demo_panel.h"
#include "engine/ads/ui_ad_presenter.h"
#include "engine/backends/game_host.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace {

void BM_UiGpuFrame(benchmark::State& state) {
    bool withUi = state.range(0) != 0;
    Loom::World world;
    Loom::DeviceOptions options;
    options.headless = true;
    options.width = 1080;
    options.height = 1920;
    std::string notice, error;
    auto host = Loom::GameHost::Open(world, options, &notice, &error);
    if (!host) return state.SkipWithError(error.c_str());
    auto& camera = world.scene().CreateObject("Camera").AddComponent<Loom::Camera>();
    camera.clearColor = Loom::Color::Hex(0xfde2e4);
    std::unique_ptr<Loom::UiAdPresenter> presenter;
    if (withUi) {
        Pegloom::App::DemoPanel::Build(world);
        presenter = std::make_unique<Loom::UiAdPresenter>(world);
        presenter->ShowBanner();
        presenter->ShowAdvert(
            {Loom::AdKind::Rewarded, "Coins X2 collect button clicked", 3, 5, Loom::AdReward{"coins", 1}});
    }
    for (int i = 0; i < 3; ++i) host->Frame(1.0f / 60);  // warm up: glyphs, uploads, buffers
    std::size_t before = PegloomBench::AllocationCount();
    for (auto _ : state) {
        host->Frame(1.0f / 60);
        host->gpu().Finish();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(PegloomBench::AllocationCount() - before) /
                                         static_cast<double>(state.iterations());
    state.counters["ui_quads"] = host->render().Stats().uiQuads;
    state.counters["ui_draw_calls"] = host->render().Stats().uiDrawCalls;
}
BENCHMARK(BM_UiGpuFrame)->ArgName("ui")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
