/*
 * Drives the static AdsWrapper calls that game code uses, from a show attempt through the
 * AdsContainerHolder in the scene to a simulated network and viewer. The holder is created on
 * first use and keeps one slot for interstitials and one for rewarded adverts; a used slot is
 * cleared before the next attempt of its kind. Most tests step the world once before showing
 * anything, because the ad layer only becomes ready then. The last test goes through
 * RewardedAdWrapper and reads the analytics file back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/ads_wrapper.h"
#include "services/rewarded_ad_wrapper.h"
#include "support/ads_world.h"
#include "support/temp_folder.h"

using namespace Pegloom;
using Loom::HeadlessViewer;

namespace {

class AdsWrapperTest : public PegloomTest::AdsWorldTest {
protected:
    // Counts closed adverts across the whole test. A refused attempt must leave it unchanged.
    int hidden = 0;
    std::function<void()> Count() {
        return [this] { ++hidden; };
    }
    float Scale() { return world.time().TimeScale(); }
};

// The function flips one switch on the holder, and the three flags say which kinds of advert
// should still be allowed.
struct SwitchCase {
    const char* name;
    std::function<void(AdsContainerHolder&)> set;
    bool interstitial, rewarded, banner;
};

class AdsSwitches : public AdsWrapperTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(AdsSwitches, RefuseTheirKindWithoutMakingAContainer) {
    const SwitchCase& c = GetParam();
    // Asking for the holder creates it, so the switch is in place before the first attempt.
    c.set(*AdsWrapper::AdsHolder());
    Step();
    EXPECT_EQ(AdsWrapper::TryShowInterstitial(1, Count(), "i"), c.interstitial);
    // With everything on, the rewarded advert is accepted although the interstitial has just been
    // shown: the two kinds do not block each other.
    EXPECT_EQ(AdsWrapper::TryShowRewarded(1, Count(), "r"), c.rewarded);
    EXPECT_EQ(AdsWrapper::CanShowBanner(), c.banner);
    AdsWrapper::WaitForBannerReadyAndShow();
    EXPECT_EQ(scene.Find("BannerAwaiter") != nullptr, c.banner);
    AdsContainerHolder& holder = *AdsWrapper::AdsHolder();
    // A kind that is switched off leaves its slot empty. An advert that is merely not ready is
    // different: that refusal blocks the slot until it is cleared.
    EXPECT_EQ(holder.Interstitial() != nullptr, c.interstitial);
    EXPECT_EQ(holder.RV() != nullptr, c.rewarded);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, AdsSwitches,
    ::testing::Values(
        SwitchCase{"AllOn", [](AdsContainerHolder&) {}, true, true, true},
        SwitchCase{"NoInternet", [](AdsContainerHolder& h) { h.SetEmulateNoInternet(true); }, false, false,
                   false},
        SwitchCase{"InterstitialOff", [](AdsContainerHolder& h) { h.SetInterstitialEnabled(false); }, false,
                   true, true},
        SwitchCase{"RewardedOff", [](AdsContainerHolder& h) { h.SetRVEnabled(false); }, true, false, true},
        SwitchCase{"BannerOff", [](AdsContainerHolder& h) { h.SetBannerEnabled(false); }, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWrapperTest, BuildsTheRequestOfEachAttempt) {
    Step();
    AdsContainerHolder& holder = *AdsWrapper::AdsHolder();
    // Set before the attempt, because the container takes the setting over when it is made.
    holder.SetPauseOnAdsShow(false);
    ASSERT_TRUE(
        AdsWrapper::TryShowInterstitial(4, Count(), "Ironing started", AdEventParameter{"mode", "test"}));
    const AdRequest& request = *holder.Interstitial()->Request();
    EXPECT_EQ(request.Level(), 4);
    EXPECT_EQ(request.Placement(), "Ironing started");
    EXPECT_EQ(request.EventParameters(), (std::map<std::string, std::string>{{"mode", "test"}}));
    EXPECT_FALSE(holder.Interstitial()->PauseOnShow());
    EXPECT_EQ(Scale(), 1);
}

TEST_F(AdsWrapperTest, SecondInterstitialWhileTheFirstShowsIsRefusedAndLeavesItAlone) {
    Step();
    ASSERT_TRUE(AdsWrapper::TryShowInterstitial(1, Count(), "first"));
    // Holding the first container allows an identity check later: the refused attempt must not
    // replace or dispose it.
    auto first = AdsWrapper::AdsHolder()->Interstitial();
    Step(2);
    ASSERT_TRUE(first->IsShowing());
    int secondHidden = 0;
    EXPECT_FALSE(AdsWrapper::TryShowInterstitial(
        1, [&] { ++secondHidden; }, "second"));
    EXPECT_EQ(AdsWrapper::AdsHolder()->Interstitial(), first);
    EXPECT_TRUE(first->IsShowing());
    ASSERT_TRUE(StepUntilAdvertGone());
    EXPECT_EQ(hidden, 1);
    // A refusal is reported only by the return value, and the second callback never runs. Code
    // that waits for its callback after a false result would wait forever.
    EXPECT_EQ(secondHidden, 0);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(AdsWrapperTest, RefusedRewardedBlocksItsKindUntilCleared) {
    // Loading takes half a second, so one step is not enough and the first attempt comes too
    // early.
    network.Settings().rewarded.loadSeconds = 0.5f;
    Step();
    ASSERT_FALSE(network.IsRewardedReady());
    EXPECT_FALSE(AdsWrapper::TryShowRewarded(1, Count(), "early"));
    ASSERT_TRUE(StepUntil([&] { return network.IsRewardedReady(); }));
    // The advert is ready by now, but the earlier refused attempt still occupies the slot. Only
    // ClearRewarded makes room for another try.
    EXPECT_FALSE(AdsWrapper::TryShowRewarded(1, Count(), "blocked"));
    AdsWrapper::ClearRewarded();
    EXPECT_TRUE(AdsWrapper::TryShowRewarded(1, Count(), "cleared"));
    ASSERT_TRUE(StepUntilAdvertGone());
    EXPECT_EQ(hidden, 1);
}

TEST_F(AdsWrapperTest, RewardFlagIsFalseBeforeAnyAttemptAndLastsUntilTheNextClear) {
    // No holder exists yet. Merely asking for the reward flag creates one and answers false.
    ASSERT_EQ(scene.Find("AdsContainerHolder"), nullptr);
    EXPECT_FALSE(AdsWrapper::IsRewardRecieved());
    EXPECT_NE(scene.Find("AdsContainerHolder"), nullptr);
    Step();
    ASSERT_TRUE(AdsWrapper::TryShowRewarded(1, Count(), "watch"));
    ASSERT_TRUE(StepUntilAdvertGone());
    // The flag outlives the advert, so game code may read it after the callback, until the slot is
    // cleared.
    EXPECT_TRUE(AdsWrapper::IsRewardRecieved());
    AdsWrapper::ClearRewarded();
    EXPECT_FALSE(AdsWrapper::IsRewardRecieved());
}

TEST_F(AdsWrapperTest, DestroyingTheHolderDuringAPausedAdvertRestoresTheScaleAndTheNextCallGetsANewOne) {
    world.time().SetTimeScale(0.5f);
    Step();
    ASSERT_TRUE(AdsWrapper::TryShowInterstitial(1, Count(), "cut off"));
    // A plain pointer into the scene, not to be used once the object is destroyed below.
    AdsContainerHolder* old = AdsWrapper::AdsHolder();
    Step();
    scene.Destroy(old->gameObject());
    Step();
    // The holder's end takes the showing advert's pause with it; otherwise the game would stay
    // frozen at 0.
    EXPECT_EQ(Scale(), 0.5f);
    // The facade notices that its holder is gone and makes another with empty slots.
    AdsContainerHolder* fresh = AdsWrapper::AdsHolder();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Interstitial(), nullptr);
    EXPECT_EQ(scene.Find("AdsContainerHolder"), &fresh->gameObject());
    // The cut-off advert goes off screen without calling anyone; the new holder then shows the next one.
    ASSERT_TRUE(StepUntil([&] { return network.IsInterstitialReady(); }));
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(AdsWrapper::TryShowInterstitial(1, Count(), "next"));
    ASSERT_TRUE(StepUntilAdvertGone());
    EXPECT_EQ(hidden, 1);
}

// An advert of the other kind started from a callback overlaps the first one's pause; when both are gone
// the game runs again at the scale it had.
TEST_F(AdsWrapperTest, AdvertStartedFromAnotherOnesCallbackLeavesTheScaleAsItWas) {
    world.time().SetTimeScale(0.5f);
    Step();
    bool chained = false;
    ASSERT_TRUE(AdsWrapper::TryShowRewarded(
        1,
        [&] {
            // This runs inside the first advert's callback, before its pause is lifted, so the
            // scale is still 0. If the second advert remembered that 0 as the scale to restore,
            // the game would stay frozen after both had closed.
            AdsWrapper::ClearInterstitial();
            chained = AdsWrapper::TryShowInterstitial(1, Count(), "after the video");
        },
        "video"));
    ASSERT_TRUE(StepUntil([&] { return chained; }));
    EXPECT_EQ(Scale(), 0);  // the interstitial is up
    ASSERT_TRUE(StepUntilAdvertGone());
    // Only the inner advert uses Count(), so one closing is counted although two adverts were
    // shown.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Scale(), 0.5f);

    ASSERT_TRUE(StepUntil([&] { return network.IsRewardedReady() && network.IsInterstitialReady(); }));
    // Both slots still hold the finished containers of the first half and would block new
    // attempts.
    AdsWrapper::ClearInterstitial();
    AdsWrapper::ClearRewarded();
    ASSERT_TRUE(AdsWrapper::TryShowInterstitial(
        1,
        [&] {
            AdsWrapper::ClearRewarded();
            chained = AdsWrapper::TryShowRewarded(1, Count(), "video after the break");
        },
        "break"));
    // Still true from the first half. It can be reset after TryShow because the callback only runs
    // while the world steps.
    chained = false;
    ASSERT_TRUE(StepUntil([&] { return chained; }));
    EXPECT_EQ(Scale(), 0);  // never runs behind the video
    ASSERT_TRUE(StepUntilAdvertGone());
    // The total for the whole test: one inner advert from each half.
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(Scale(), 0.5f);
}

TEST_F(AdsWrapperTest, BannerAwaiterShowsTheBannerOnceReadyAndRemovesItself) {
    network.Settings().banner.loadSeconds = 0.5f;
    AdsWrapper::WaitForBannerReadyAndShow();
    ASSERT_NE(scene.Find("BannerAwaiter"), nullptr);
    // Three frames are too short for the half second of loading, so the awaiter has to keep
    // waiting.
    Step(3);
    EXPECT_FALSE(presenter.BannerShown());
    ASSERT_TRUE(StepUntil([&] { return presenter.BannerShown(); }));
    EXPECT_EQ(scene.Find("BannerAwaiter"), nullptr);
    EXPECT_FALSE(AdsWrapper::CanShowBanner());  // showing already
    // The awaiter asks for the banner once it can be shown, not on every frame, so the network
    // logs a single line.
    ASSERT_EQ(network.Log().Lines().size(), 1u);
}

struct Tuning : IRemoteVariables {
    // The default stays in force until a remote value arrives under the same key.
    int lives = 3;
    void VisitRemoteVariables(RemoteVariableVisitor& v) override { v.Field("lives", lives); }
};

TEST_F(AdsWrapperTest, RemoteVariablesWaitForTheAdLayer) {
    network.Settings().remoteVariables = {{"lives", "7"}};
    Tuning tuning;
    AdsWrapper::AdsHolder()->TryRetrieveRemoteVariables(tuning);
    // Before the first step the ad layer is not ready, so the call changes nothing and the caller
    // has to ask again later.
    EXPECT_EQ(tuning.lives, 3);
    Step();
    AdsWrapper::AdsHolder()->TryRetrieveRemoteVariables(tuning);
    // The remote value is text and is converted to the field's type: "7" becomes 7.
    EXPECT_EQ(tuning.lives, 7);
}

TEST_F(AdsWrapperTest, UnboundFacadeRefusesEverything) {
    // Without a binding there is no scene to create a holder in. Each call has to cope with the
    // null holder and return false or do nothing.
    AdsWrapper::Unbind();
    Step();
    EXPECT_EQ(AdsWrapper::AdsHolder(), nullptr);
    EXPECT_FALSE(AdsWrapper::TryShowInterstitial(1, Count(), "i"));
    EXPECT_FALSE(AdsWrapper::TryShowRewarded(1, Count(), "r"));
    EXPECT_FALSE(AdsWrapper::IsRewardRecieved());
    EXPECT_FALSE(AdsWrapper::TryShowBanner());
    AdsWrapper::WaitForBannerReadyAndShow();
    EXPECT_EQ(scene.Find("BannerAwaiter"), nullptr);
}

// What a studio reads back: one line per advert request that reached the kit and per analytics event.
TEST_F(AdsWrapperTest, AnalyticsLogHoldsOneLinePerRequestAndEvent) {
    LoomTest::TempFolder folder;
    // Set before anything is logged, so that analytics.jsonl is written to the temporary folder.
    world.screen().SetDataFolder(folder.Path());
    RewardedAdWrapper service(network, network);
    service.Initialize();
    network.Settings().interstitialStartLevel = 2;
    Step();

    AdsWrapper::TryShowBanner();
    network.LevelStart("Strawberry");
    // Refused for its level before it reaches the network, so it leaves no line in the file. Nor
    // does it block the attempt that follows.
    EXPECT_FALSE(service.TryShowInterstitial(1, Count(), "Stage craft complete"));  // below the start level
    EXPECT_TRUE(service.TryShowInterstitial(2, Count(), "Ironing started"));
    ASSERT_TRUE(StepUntilAdvertGone());
    presenter.Viewer() = {HeadlessViewer::Watch::CloseEarly, 0.2f};
    EXPECT_TRUE(service.ShowRewardedVideo(2, "Coins X2 collect button clicked"));
    ASSERT_TRUE(StepUntilAdvertGone());
    network.LevelComplete("Strawberry", std::nullopt);

    // One JSON object per line, in the order things happened. Objects compare by content, so the
    // order of keys within a line does not matter.
    std::ifstream in(folder / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // The banner has no level or placement, which shows as -1 and an empty string. In advert lines
    // the level is a number, in event lines it is the level's name.
    std::vector<nlohmann::json> expected = {
        {{"type", "advert"}, {"kind", "banner"}, {"placement", ""}, {"level", -1}, {"outcome", "shown"}},
        {{"type", "event"}, {"event", "level_start"}, {"level", "Strawberry"}},
        {{"type", "advert"},
         {"kind", "interstitial"},
         {"placement", "Ironing started"},
         {"level", 2},
         {"outcome", "watched"}},
        {{"type", "advert"},
         {"kind", "rewarded"},
         {"placement", "Coins X2 collect button clicked"},
         {"level", 2},
         {"outcome", "closed"}},
        {{"type", "event"}, {"event", "level_complete"}, {"level", "Strawberry"}},
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
