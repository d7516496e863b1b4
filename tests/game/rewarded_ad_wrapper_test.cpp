/*
 * Drives a rewarded advert service against an emulated network and a viewer whose behaviour each
 * test scripts. The fixture subscribes to the service's close report before the test body runs and
 * gathers each report in a list, so tests compare the whole sequence of outcomes. Time moves only
 * when a test steps the world, so loading, pausing, showing and closing all happen inside the step
 * helpers. A test therefore steps at least once before it expects a loaded advert.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "services/ad_placements.h"
#include "services/rewarded_ad_wrapper.h"
#include "support/ads_world.h"

using namespace Pegloom;
using Loom::AdFill;
using Loom::HeadlessViewer;

namespace {

class RewardedAdWrapperTest : public PegloomTest::AdsWorldTest {
protected:
    // The one emulated network fills both constructor parameters, so changes to its settings reach
    // interstitials and rewarded videos alike.
    RewardedAdWrapper service{network, network};
    std::vector<bool> closed;

    void SetUp() override {
        AdsWorldTest::SetUp();
        service.Initialize();
        service.OnRewardVideoClosed.Subscribe([this](bool rewarded) { closed.push_back(rewarded); });
    }
    void WatchTo(HeadlessViewer::Watch watch) { presenter.Viewer() = {watch, 0.3f}; }
};

TEST_F(RewardedAdWrapperTest, InterstitialHandlerRunsOnceInsideThePauseOrNeverWhenRefused) {
    // Has to be set before the first step, which is when the network starts loading; a fill
    // already loaded would let the first request through.
    network.Settings().interstitial.fill = AdFill::NoFill;
    Step();
    std::vector<float> calls;
    auto handler = [&] { calls.push_back(world.time().TimeScale()); };
    EXPECT_FALSE(service.TryShowInterstitial(1, handler, AdPlacements::kStageCraftComplete));
    // Thirty further steps give a handler kept from the refused request the time to run, which the
    // empty list then rules out.
    Step(30);
    EXPECT_TRUE(calls.empty());

    network.Settings().interstitial.fill = AdFill::Fill;
    ASSERT_TRUE(StepUntil([&] { return network.IsInterstitialReady(); }));
    EXPECT_TRUE(service.TryShowInterstitial(1, handler, AdPlacements::kIroningStarted));
    ASSERT_TRUE(StepUntilAdvertGone());
    Step(10);
    // One entry of 0 proves two things: the handler ran a single time, and it ran while the advert
    // still held the time scale at 0. The scale is back at 1 afterwards.
    EXPECT_EQ(calls, (std::vector<float>{0.0f}));
    EXPECT_EQ(world.time().TimeScale(), 1);
}

struct WatchCase {
    HeadlessViewer::Watch watch;
    bool rewarded;
};

class RewardedVideoClose : public RewardedAdWrapperTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(RewardedVideoClose, ReportsWhetherTheRewardCame) {
    Step();
    WatchTo(GetParam().watch);
    EXPECT_TRUE(service.ShowRewardedVideo(3, AdPlacements::kGetIt));
    ASSERT_TRUE(StepUntilAdvertGone());
    EXPECT_EQ(closed, (std::vector<bool>{GetParam().rewarded}));
}

INSTANTIATE_TEST_SUITE_P(Watches, RewardedVideoClose,
                         ::testing::Values(WatchCase{HeadlessViewer::Watch::CloseEarly, false},
                                           WatchCase{HeadlessViewer::Watch::ToTheEnd, true}));

TEST_F(RewardedAdWrapperTest, SecondVideoStartsFromAClearedSlot) {
    Step();
    ASSERT_TRUE(service.ShowRewardedVideo(1, AdPlacements::kCoinsX2Collect));
    ASSERT_TRUE(StepUntilAdvertGone());
    // The first show used up the loaded video, so the test waits for the next load before it asks
    // again.
    ASSERT_TRUE(StepUntil([&] { return service.CanShowRewardedVideo(); }));
    WatchTo(HeadlessViewer::Watch::CloseEarly);
    ASSERT_TRUE(service.ShowRewardedVideo(1, AdPlacements::kCoinsX2Collect));
    ASSERT_TRUE(StepUntilAdvertGone());
    // The first video is watched to its end and the second closed early. A reward flag left over
    // from the first would turn the second entry into true.
    EXPECT_EQ(closed, (std::vector<bool>{true, false}));
}

// A refused video says so, and no close report follows; a stale refused container does not block the next.
TEST_F(RewardedAdWrapperTest, RefusedVideoReturnsFalseAndReportsNothing) {
    // Loading now outlasts the single step below, so the first request finds nothing ready.
    network.Settings().rewarded.loadSeconds = 0.5f;
    Step();
    ASSERT_FALSE(service.CanShowRewardedVideo());
    EXPECT_FALSE(service.ShowRewardedVideo(1, AdPlacements::kPurchaseByReward));
    Step(3);
    EXPECT_TRUE(closed.empty());
    ASSERT_TRUE(StepUntil([&] { return service.CanShowRewardedVideo(); }));
    EXPECT_TRUE(service.ShowRewardedVideo(1, AdPlacements::kPurchaseByReward));
    ASSERT_TRUE(StepUntilAdvertGone());
    EXPECT_EQ(closed, (std::vector<bool>{true}));
}

TEST_F(RewardedAdWrapperTest, PassesOnEveryLoadOnceSomebodyListens) {
    Step();  // loads while nobody listens
    int loaded = 0;
    service.OnRewardVideoLoaded.Subscribe([&] { ++loaded; });
    ASSERT_TRUE(service.ShowRewardedVideo(1, AdPlacements::kGetIt));
    ASSERT_TRUE(StepUntilAdvertGone());
    Step();
    // The video loaded before the subscription is not replayed; the count of 1 is the load that
    // follows the show.
    EXPECT_EQ(loaded, 1);
}

TEST_F(RewardedAdWrapperTest, ServiceGoneBeforeItsVideoClosesIsNotCalled) {
    Step();
    auto shortLived = std::make_unique<RewardedAdWrapper>(network, network);
    shortLived->Initialize();
    ASSERT_TRUE(shortLived->ShowRewardedVideo(1, AdPlacements::kGetIt));
    // Destroys the service while its video is still up. The network lives on and closes the video
    // later, so the destructor has to have taken the service's handlers off it.
    shortLived.reset();
    ASSERT_TRUE(StepUntilAdvertGone());
    Step();  // the next load reaches no freed listener
    EXPECT_EQ(world.time().TimeScale(), 1);
}

}  // namespace
