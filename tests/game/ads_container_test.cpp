/*
 * Shows single interstitial and rewarded containers on a simulated ad network and checks the order
 * of their callbacks, their final state and the game's time scale. A typical test makes a
 * container, calls TryShow, steps the world until the advert is gone, and compares what the
 * callbacks wrote to a shared log. Time scale 0 means that an advert has paused the game; whatever
 * scale was set before must come back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/interstitial_container.h"
#include "ads/rewarded_container.h"
#include "support/ads_world.h"

using namespace Pegloom;
using Loom::HeadlessViewer;

namespace {

class AdsContainerTest : public PegloomTest::AdsWorldTest {
protected:
    std::vector<std::string> log;

    void SetUp() override {
        AdsWorldTest::SetUp();
        Step();  // initialised, everything loaded
    }
    // Each container gets a request of its own. The constructor's callback logs "onHidden" with a
    // small o, which keeps it apart from the OnHidden event that some tests also log.
    template <class C>
    std::shared_ptr<C> Make(int level = 0) {
        auto request = network.NewAdRequest();
        request->SetLevel(level);
        return std::make_shared<C>(platform, request, [this] { log.push_back("onHidden"); });
    }
    float Scale() { return world.time().TimeScale(); }
};

// The limit is inclusive: with a start level of 3, level 2 is refused and level 3 shows. A
// container without a request has no level to compare and shows.
struct StartLevelCase {
    int startLevel;
    std::optional<int> level;  // none: a container without a request
    bool shows;
};

class InterstitialStartLevel : public AdsContainerTest,
                               public ::testing::WithParamInterface<StartLevelCase> {};

TEST_P(InterstitialStartLevel, RefusesLevelsBelowIt) {
    const StartLevelCase& c = GetParam();
    network.Settings().interstitialStartLevel = c.startLevel;
    // An advert is ready, so a refusal below can only come from the level.
    ASSERT_TRUE(network.IsInterstitialReady());
    std::shared_ptr<InterstitialContainer> container;
    if (c.level)
        container = Make<InterstitialContainer>(*c.level);
    else
        container = std::make_shared<InterstitialContainer>(platform, nullptr, nullptr);
    EXPECT_EQ(container->TryShow(), c.shows);
    // A refusal pauses nothing and leaves the container as it was.
    EXPECT_EQ(Scale(), c.shows ? 0.0f : 1.0f);
    EXPECT_FALSE(container->Disposed());
}

INSTANTIATE_TEST_SUITE_P(Levels, InterstitialStartLevel,
                         ::testing::Values(StartLevelCase{3, 2, false}, StartLevelCase{3, 3, true},
                                           StartLevelCase{3, std::nullopt, true}));

// The callback runs whether or not the reward was earned, so callers have to ask RewardRecieved
// inside it.
TEST_F(AdsContainerTest, RewardedClosedEarlyCallsBackWithoutReward) {
    presenter.Viewer() = {HeadlessViewer::Watch::CloseEarly, 0.3f};
    auto rv = Make<RewardedContainer>();
    ASSERT_TRUE(rv->TryShow());
    ASSERT_TRUE(StepUntilAdvertGone());
    EXPECT_EQ(log, (std::vector<std::string>{"onHidden"}));
    EXPECT_FALSE(rv->RewardRecieved());
    EXPECT_FALSE(rv->Reward().has_value());
    EXPECT_TRUE(rv->WasShown());
    EXPECT_TRUE(rv->Disposed());
}

TEST_F(AdsContainerTest, RewardComesBeforeHiddenAndTheScaleIsRestoredOnlyAfterTheCallback) {
    world.time().SetTimeScale(0.5f);
    auto request = network.NewAdRequest();
    // Declared before it is built because the callback captures it by reference and reads it
    // later, while the advert closes.
    std::shared_ptr<RewardedContainer> rv;
    rv = std::make_shared<RewardedContainer>(platform, request, [&] {
        log.push_back("onHidden reward=" + std::to_string(rv->RewardRecieved()) +
                      " scale=" + std::to_string(Scale()));
    });
    rv->OnRewardRecieved.Subscribe([&](const AdReward& r) { log.push_back("reward " + r.label); });
    rv->OnShown.Subscribe([&] { log.push_back("shown showing=" + std::to_string(rv->IsShowing())); });
    ASSERT_TRUE(rv->TryShow());
    EXPECT_EQ(Scale(), 0);
    ASSERT_TRUE(StepUntilAdvertGone());
    // The callback still sees scale 0, so game code running in it stays paused. Only afterwards
    // does the scale return to 0.5, the value before the advert, and not to a plain 1.
    EXPECT_EQ(log, (std::vector<std::string>{"shown showing=1", "reward coins",
                                             "onHidden reward=1 scale=0.000000"}));
    EXPECT_EQ(Scale(), 0.5f);
    EXPECT_FALSE(rv->IsShowing());
    // Still readable after disposal.
    EXPECT_TRUE(rv->Disposed());
    EXPECT_TRUE(rv->RewardRecieved());
    EXPECT_EQ(rv->Reward(), (AdReward{"coins", 1}));
}

TEST_F(AdsContainerTest, WithoutPauseOnShowTheScaleIsNeverTouched) {
    world.time().SetTimeScale(0.7f);
    std::vector<float> seen;
    auto rv = std::make_shared<RewardedContainer>(platform, network.NewAdRequest(),
                                                  [&] { seen.push_back(Scale()); });
    rv->SetPauseOnShow(false);
    ASSERT_TRUE(rv->TryShow());
    seen.push_back(Scale());
    Step();
    seen.push_back(Scale());
    ASSERT_TRUE(StepUntilAdvertGone());
    seen.push_back(Scale());
    // The samples are taken after TryShow, after one step, in the callback and after the advert is
    // gone. Exactly four entries also show that the callback ran once.
    EXPECT_EQ(seen, (std::vector<float>{0.7f, 0.7f, 0.7f, 0.7f}));
}

TEST_F(AdsContainerTest, FailedDisplayRaisesFailedThenCallbackThenHiddenThenDisposes) {
    network.Settings().failToDisplay = true;
    auto ad = Make<InterstitialContainer>();
    // Adds " disposed" if the container is already disposed when the event fires. The expected log
    // has no such mark, so disposal has to come after OnHidden.
    auto note = [&](const char* what) {
        return [&, what] { log.push_back(std::string(what) + (ad->Disposed() ? " disposed" : "")); };
    };
    ad->OnFailedToShow.Subscribe(note("OnFailedToShow"));
    ad->OnHidden.Subscribe(note("OnHidden"));
    ad->OnShown.Subscribe(note("OnShown"));
    // TryShow still succeeds, because the display failure is only reported later, while the world
    // steps.
    ASSERT_TRUE(ad->TryShow());
    ASSERT_TRUE(StepUntilAdvertGone());
    EXPECT_EQ(log, (std::vector<std::string>{"OnFailedToShow", "onHidden", "OnHidden"}));
    EXPECT_TRUE(ad->Disposed());
    EXPECT_FALSE(ad->WasShown());
    EXPECT_EQ(Scale(), 1);
}

TEST_F(AdsContainerTest, DisposeWhileShowingRestoresAtOnceSilencesTheAdvertAndRunsOnlyOnce) {
    world.time().SetTimeScale(0.5f);
    auto ad = Make<RewardedContainer>();
    ASSERT_TRUE(ad->TryShow());
    Step(2);
    ASSERT_TRUE(ad->IsShowing());
    ad->Dispose();
    EXPECT_EQ(Scale(), 0.5f);
    EXPECT_EQ(ad->Request(), nullptr);
    // A new scale between the two calls exposes a second restore: if Dispose ran again, it would
    // put 0.5 back over 0.25.
    world.time().SetTimeScale(0.25f);
    ad->Dispose();
    EXPECT_EQ(Scale(), 0.25f);
    // The advert itself stays on screen until it ends, but its reward and hidden events no longer
    // reach the container.
    ASSERT_TRUE(StepUntilAdvertGone());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(ad->RewardRecieved());
}

TEST_F(AdsContainerTest, ADisposedContainerCannotShowNorFreezeTheGame) {
    std::vector<std::shared_ptr<AdsContainer>> ads{Make<InterstitialContainer>(), Make<RewardedContainer>()};
    for (const auto& ad : ads) {
        ASSERT_TRUE(ad->CanShow());
        ad->Dispose();
        EXPECT_FALSE(ad->CanShow());
        EXPECT_FALSE(ad->TryShow());
        // This call does not go through TryShow's refusal. If it paused the game, no advert would
        // ever close to start it again.
        ad->ShowWithPause();  // as the holder shows one
        EXPECT_EQ(Scale(), 1);
    }
}

// The holder drops its container from inside the callback when the next attempt clears the slot.
TEST_F(AdsContainerTest, CallbackMayDropTheLastOwner) {
    world.time().SetTimeScale(0.5f);
    std::shared_ptr<RewardedContainer> owner;
    owner = std::make_shared<RewardedContainer>(platform, network.NewAdRequest(), [&] {
        log.push_back("onHidden");
        // Destroys the container while its own callback is running. OnHidden is then not raised,
        // yet the scale still has to return to 0.5, so nothing after the callback may depend on
        // the container being alive.
        owner.reset();
    });
    owner->OnHidden.Subscribe([&] { log.push_back("OnHidden"); });
    ASSERT_TRUE(owner->TryShow());
    ASSERT_TRUE(StepUntilAdvertGone());
    EXPECT_EQ(log, (std::vector<std::string>{"onHidden"}));
    EXPECT_EQ(Scale(), 0.5f);
}

TEST_F(AdsContainerTest, ContainerDroppedWhileShowingHearsNothingMore) {
    auto ad = Make<RewardedContainer>();
    ASSERT_TRUE(ad->TryShow());
    Step();
    // Destroying the container lifts its pause just as Dispose does, without waiting for the
    // advert to end.
    ad.reset();
    EXPECT_EQ(Scale(), 1);
    ASSERT_TRUE(StepUntilAdvertGone());  // reward and hidden arrive at a request nobody listens to
    EXPECT_TRUE(log.empty());
}

}  // namespace
