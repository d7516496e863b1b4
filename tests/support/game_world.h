#pragma once
// The game's world as a player gets it, without a window or a GPU: the content installed through the
// composition root, adverts from the emulated network answered by the scripted viewer, and the profile
// in a data folder of the caller's. Tests and benchmarks build their game worlds here.
#include <memory>
#include <string>
#include <vector>

#include "app/ads_session.h"
#include "engine/loop/world.h"
#include "flow/composition_root.h"
#include "levels/level_content_loader.h"
#include "platform/content.h"

namespace LoomTest {

// Everything loads in the first frame; a full-screen advert counts down one second.
inline Pegloom::App::AdsConfig QuickAds() {
    Pegloom::App::AdsConfig config;
    Loom::AdSettings& s = config.network;
    s.initSeconds = 0;
    s.interstitial.loadSeconds = s.rewarded.loadSeconds = s.banner.loadSeconds = 0;
    s.advertSeconds = 1;
    return config;
}

// The levels, settings and tuning that ship with the game; empty (and a failed expectation) when they do
// not load.
inline Pegloom::Levels::LevelContent ShippedContent() {
    std::vector<Pegloom::Levels::ContentFault> faults;
    auto content = Pegloom::Levels::LevelContentLoader(
                       Pegloom::ContentFolder(std::string(PEGLOOM_SOURCE_DIR) + "/content"))
                       .Load(faults);
    if (content) return std::move(*content);
    return Pegloom::Levels::LevelContent({}, {}, {});
}

// Installs the game in `world`, which keeps it: a phone-sized screen unless one is set, `dataFolder` for
// the profile and the advert log.
inline Pegloom::CompositionRoot& InstallGame(Loom::World& world, const std::string& dataFolder,
                                             Pegloom::Levels::LevelContent content = ShippedContent(),
                                             const Pegloom::App::AdsConfig& ads = QuickAds(),
                                             Pegloom::ScreenFlow flow = Pegloom::ScreenFlow::ByHand) {
    if (world.screen().Width() == 0) world.screen().SetSize(1080, 1920);
    world.screen().SetDataFolder(dataFolder);
    auto& session = world.Adopt(std::make_unique<Pegloom::App::AdsSession>(world, ads, false));
    return Pegloom::CompositionRoot::Install(
        world, std::move(content), Pegloom::GamePlatform{session.Network(), session.Network()}, flow);
}

}  // namespace LoomTest
