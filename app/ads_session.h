#pragma once
#include <memory>
#include <string>

#include "app/ad_outcome_dice.h"
#include "app/commands.h"
#include "engine/ads/ad_settings.h"
#include "engine/ads/emulated_ad_network.h"
#include "engine/ads/headless_ad_presenter.h"
#include "engine/loop/world.h"
#include "platform/result.h"

namespace Pegloom::App {

struct AdsConfig {
    // The game's rewarded adverts pay coins.
    Loom::AdSettings network = [] {
        Loom::AdSettings s;
        s.reward = {"coins", 1};
        return s;
    }();
    Loom::HeadlessViewer viewer;
    // `--ads mixed`: the outcomes drawn per request from `seed` (AdOutcomeDice).
    bool randomOutcomes = false;
    std::uint64_t seed = 0;
};

// The config file's settings (when `dataFolder` has one), then the command line's; false with a one-line
// reason when a value is wrong.
bool ResolveAdsConfig(const AdsOptions& options, const std::string& dataFolder, AdsConfig& config,
                      std::string& error);

// The emulated ad network of one run, bound to the game's ad facade from construction to destruction. In a
// window a person watches the adverts and answers the consent dialog on screen; headless, the scripted
// viewer does.
class AdsSession {
public:
    AdsSession(Loom::World& world, const AdsConfig& config, bool inWindow = false);
    ~AdsSession();
    AdsSession(const AdsSession&) = delete;
    AdsSession& operator=(const AdsSession&) = delete;

    Loom::EmulatedAdNetwork& Network() { return _network; }
    Loom::IAdPresenter& Presenter() { return *_presenter; }

private:
    std::unique_ptr<Loom::IAdPresenter> _presenter;
    Loom::HeadlessAdPresenter* _viewer = nullptr;  // the presenter, when headless
    Loom::EmulatedAdNetwork _network;
    std::unique_ptr<AdOutcomeDice> _dice;
};

// The emulated ad network of one run, bound to the game's ad facade for as long as `world` lives (the
// world keeps it): ads.json in the world's data folder, with the command line's advert options on top;
// shown on screen when `inWindow`, else to the scripted viewer. Fails when a setting is wrong.
Result<AdsSession*> StartAds(Loom::World& world, const AdsOptions& options, bool inWindow);

}  // namespace Pegloom::App
