// The game's CPU time per frame, engine and game together, without rendering, while the win screen pays
// out: coins fly from the plain collect button to the top menu's counter, the button's label counts down
// and every landing coin sets the profile's coins (which the counter follows, pulsing). One iteration is
// one frame from the press to the report of the payout; between payouts the screen is hidden and shown
// again untimed. The argument is the coins paid: 25 fly as 3 coins, 240 as 25. Reported: the frame's own
// allocations per frame and how many frames allocated at all; the allocations of the whole process per
// frame, which add the profile's writer thread saving the file after every landing coin; and those of the
// press itself (the coins' tweens, the advert attempt, the analytics event), made in the frame of the tap.
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "engine/loop/world.h"
#include "profile/i_profile_provider.h"
#include "screens/win_screen.h"
#include "support/game_world.h"
#include "support/temp_folder.h"

namespace {

using namespace Pegloom;

constexpr float kDelta = 1.0f / 60;
constexpr int kMaxFramesToArrive = 60 * 10;

// No interstitial ever loads, so the plain button pays at once.
App::AdsConfig NoInterstitials() {
    App::AdsConfig config = LoomTest::QuickAds();
    config.network.interstitial.fill = Loom::AdFill::NoFill;
    return config;
}

struct Payouts {
    LoomTest::TempFolder data;
    Loom::World world;
    CompositionRoot& root =
        LoomTest::InstallGame(world, data.Path(), LoomTest::ShippedContent(), NoInterstitials());
    Screens::WinScreen& screen = root.Get<Screens::WinScreen>();
    const Levels::Config::LevelConfig& level = *root.Content().RegularLevels().front();
    int coins;
    bool paying = false;
    bool hidden = false;

    explicit Payouts(int coinsPaid) : coins(coinsPaid) {
        root.Get<Profile::IProfileProvider>().SaveLevelResult(Profile::LevelResult(level.LevelName()));
        screen.OnRewardCollected.Subscribe([this] { paying = false; });
        screen.OnHidden.Subscribe([this](const Levels::Config::LevelConfig*) { hidden = true; });
    }

    // Shown and ready for a press: the camera has arrived and the plain button has its listener.
    bool ShowAndWait() {
        screen.Show(level, coins);
        for (int i = 0; i < kMaxFramesToArrive; ++i) {
            if (screen.CollectCoinsButton()->Interactable()) return true;
            world.Step(kDelta);
        }
        return false;
    }
    // A payout to its end: the pools and the labels' storage at their size.
    void PayOutUntimed() {
        Press();
        for (int i = 0; i < kMaxFramesToArrive && paying; ++i) world.Step(kDelta);
    }
    void HideAndWait() {
        hidden = false;
        screen.Hide();
        for (int i = 0; i < kMaxFramesToArrive && !hidden; ++i) world.Step(kDelta);
    }
    std::size_t Press() {
        std::size_t before = PegloomBench::ThreadAllocationCount();
        paying = true;
        screen.CollectCoinsButton()->Click();
        return PegloomBench::ThreadAllocationCount() - before;
    }
};

void BM_WinScreenPayout(benchmark::State& state) {
    auto run = std::make_unique<Payouts>(static_cast<int>(state.range(0)));
    if (!run->ShowAndWait()) return state.SkipWithError("the win screen never became ready");
    run->PayOutUntimed();
    std::size_t frames = 0, allocations = 0, everywhere = 0, allocatingFrames = 0, presses = 0,
                pressAllocations = 0;
    for (auto _ : state) {
        if (!run->paying) {
            state.PauseTiming();
            run->HideAndWait();
            run->ShowAndWait();
            pressAllocations += run->Press();
            ++presses;
            state.ResumeTiming();
        }
        std::size_t before = PegloomBench::ThreadAllocationCount();
        std::size_t everywhereBefore = PegloomBench::AllocationCount();
        run->world.Step(kDelta);
        std::size_t made = PegloomBench::ThreadAllocationCount() - before;
        everywhere += PegloomBench::AllocationCount() - everywhereBefore;
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
        ++frames;
    }
    auto perFrame = [&](std::size_t count) {
        return static_cast<double>(count) / static_cast<double>(frames);
    };
    state.counters["allocs_per_frame"] = perFrame(allocations);
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["with_writer_per_frame"] = perFrame(everywhere);
    state.counters["payouts"] = static_cast<double>(presses);
    state.counters["allocs_per_press"] = static_cast<double>(pressAllocations) / static_cast<double>(presses);
}
BENCHMARK(BM_WinScreenPayout)->Arg(25)->Arg(240)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
