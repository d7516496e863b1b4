/*
 * Builds one run's advert stack in member order, the presenter before the network that refers to
 * it, and keeps the network bound to the game's static ad facade until destruction.
 */
#include "app/ads_session.h"

#include "ads/ads_wrapper.h"
#include "engine/ads/ui_ad_presenter.h"

namespace Pegloom::App {

namespace {
std::unique_ptr<Loom::IAdPresenter> MakePresenter(Loom::World& world, const AdsConfig& config,
                                                  bool inWindow) {
    if (inWindow) return std::make_unique<Loom::UiAdPresenter>(world);
    return std::make_unique<Loom::HeadlessAdPresenter>(config.viewer);
}
}  // namespace

// The static_cast holds because MakePresenter returns a HeadlessAdPresenter exactly when inWindow
// is false. In a window _viewer stays null, and the dice are handed that null.
AdsSession::AdsSession(Loom::World& world, const AdsConfig& config, bool inWindow)
    : _presenter(MakePresenter(world, config, inWindow)),
      _viewer(inWindow ? nullptr : static_cast<Loom::HeadlessAdPresenter*>(_presenter.get())),
      _network(world, config.network, *_presenter) {
    if (config.randomOutcomes) _dice = std::make_unique<AdOutcomeDice>(world, _network, _viewer, config.seed);
    AdsWrapper::Bind(world.scene(), AdsPlatform{_network, _network, world.time()});
}

AdsSession::~AdsSession() {
    AdsWrapper::Unbind();
}

}  // namespace Pegloom::App
