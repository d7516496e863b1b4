/*
 * Draws fresh advert outcomes each frame and writes them into the live settings of the network and
 * the viewer. The constructor copies the configured values first, since each roll overwrites the
 * live ones and must still know what was asked for.
 */
#include "app/ad_outcome_dice.h"

namespace Pegloom::App {

AdOutcomeDice::AdOutcomeDice(Loom::World& world, Loom::EmulatedAdNetwork& network,
                             Loom::HeadlessAdPresenter* viewer, std::uint64_t seed)
    : _world(world), _network(network), _viewer(viewer), _configured(network.Settings()), _random(seed) {
    if (_viewer) _configuredWatch = _viewer->Viewer().watch;
    _world.AddSystem(*this);
}

AdOutcomeDice::~AdOutcomeDice() {
    _world.RemoveSystem(*this);
}

void AdOutcomeDice::Roll(Loom::AdUnitSettings& unit, const Loom::AdUnitSettings& configured) {
    if (configured.fill != Loom::AdFill::Mixed) return;
    // At 0.6, a draw of 0.59 fills and 0.61 does not.
    unit.fill = Chance(kFillChance) ? Loom::AdFill::Fill : Loom::AdFill::NoFill;
}

void AdOutcomeDice::OnFeedInput(Loom::World&) {
    Loom::AdSettings& settings = _network.Settings();
    Roll(settings.interstitial, _configured.interstitial);
    Roll(settings.rewarded, _configured.rewarded);
    Roll(settings.banner, _configured.banner);
    // Nothing is drawn when failure is configured, so the configuration shifts the later draws of
    // a seed.
    settings.failToDisplay = _configured.failToDisplay || Chance(kDisplayFailChance);
    // The viewer reads its script every frame of a show: it may only change between shows.
    if (!_viewer || _viewer->CurrentAdvert()) return;
    bool closes = _configuredWatch == Loom::HeadlessViewer::Watch::CloseEarly || Chance(kCloseEarlyChance);
    _viewer->Viewer().watch =
        closes ? Loom::HeadlessViewer::Watch::CloseEarly : Loom::HeadlessViewer::Watch::ToTheEnd;
}

}  // namespace Pegloom::App
