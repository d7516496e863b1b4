#pragma once
#include <functional>

#include "ads/ads_platform.h"
#include "ads/ads_wrapper.h"
#include "engine/ads/emulated_ad_network.h"
#include "engine/ads/headless_ad_presenter.h"
#include "support/test_world.h"

namespace PegloomTest {

// Everything loads in the first frame; a full-screen advert counts down one second, ten frames.
inline Loom::AdSettings QuickAdSettings() {
    Loom::AdSettings s;
    s.initSeconds = 0;
    s.interstitial.loadSeconds = s.rewarded.loadSeconds = s.banner.loadSeconds = 0;
    s.advertSeconds = 1;
    s.reward = {"coins", 1};
    return s;
}

// A world with the emulated ad network, and the game's ad facade bound to it. Nothing is initialised
// until the first Step.
class AdsWorldTest : public LoomTest::WorldTest {
protected:
    Loom::HeadlessAdPresenter presenter;
    Loom::EmulatedAdNetwork network{world, QuickAdSettings(), presenter};
    Pegloom::AdsPlatform platform{network, network, world.time()};

    void SetUp() override { Pegloom::AdsWrapper::Bind(scene, platform); }
    void TearDown() override { Pegloom::AdsWrapper::Unbind(); }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 200) {
        return driver.StepUntil(done, maxFrames);
    }
    // Until the full-screen show in progress has called back its last.
    bool StepUntilAdvertGone() {
        return StepUntil([this] { return !network.HasShowInProgress(); });
    }
};

}  // namespace PegloomTest
