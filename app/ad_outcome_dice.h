#pragma once
#include <cstdint>
#include <random>

#include "engine/ads/ad_settings.h"
#include "engine/ads/emulated_ad_network.h"
#include "engine/ads/headless_ad_presenter.h"
#include "engine/loop/world.h"

namespace Pegloom::App {

// `--ads mixed`: every outcome the game must survive, drawn from the seed so a run can be replayed. Each
// load attempt of a unit set to Mixed fills or not, each full-screen show may fail to display, and each
// advert the scripted viewer sees is watched to the end or closed early. It rolls once a frame, before the
// network decides anything in that frame, which gives every request a roll of its own.
class AdOutcomeDice : public Loom::FrameSystem {
public:
    static constexpr double kFillChance = 0.6;
    static constexpr double kDisplayFailChance = 0.15;
    static constexpr double kCloseEarlyChance = 0.25;

    // Draws on what `network` was configured with: units not set to Mixed and a display set to fail are
    // left as they are. `viewer` is null in a window, where a person closes the adverts.
    AdOutcomeDice(Loom::World& world, Loom::EmulatedAdNetwork& network, Loom::HeadlessAdPresenter* viewer,
                  std::uint64_t seed);
    ~AdOutcomeDice() override;
    AdOutcomeDice(const AdOutcomeDice&) = delete;
    AdOutcomeDice& operator=(const AdOutcomeDice&) = delete;

    void OnFeedInput(Loom::World& world) override;

private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(_random) < p; }
    void Roll(Loom::AdUnitSettings& unit, const Loom::AdUnitSettings& configured);

    Loom::World& _world;
    Loom::EmulatedAdNetwork& _network;
    Loom::HeadlessAdPresenter* _viewer;
    Loom::AdSettings _configured;
    Loom::HeadlessViewer::Watch _configuredWatch = Loom::HeadlessViewer::Watch::ToTheEnd;
    std::mt19937_64 _random;
};

}  // namespace Pegloom::App
