// The window presenter of the emulated adverts, driven with a scripted pointer: what a person sees and
// taps, while the ad containers hold the game's time scale at 0.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ads/ads_platform.h"
#include "ads/ads_wrapper.h"
#include "engine/ads/emulated_ad_network.h"
#include "engine/ads/ui_ad_presenter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "support/ads_world.h"
#include "support/gpu_world.h"
#include "support/test_world.h"

using namespace Loom;
using Pegloom::AdsWrapper;

namespace {

// Middle of a component's rectangle in screen coordinates, the same space that the pointer
// position uses, so the result can be handed straight to Tap. The object must have a
// RectTransform, as the pointer is not checked.
Vec2 Centre(const Component& c) {
    Rect r = c.gameObject().GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Two seconds is long enough to see the countdown change once and short enough to run to the end.
// The reward of 25 coins is the text that the rewarded test looks for.
AdSettings TwoSecondAdverts() {
    AdSettings s = PegloomTest::QuickAdSettings();
    s.advertSeconds = 2;
    s.reward = {"coins", 25};
    return s;
}

class UiAdPresenterTest : public LoomTest::WorldTest {
protected:
    // Declaration order matters: the network is built on the presenter and the platform on the
    // network. Members are destroyed in reverse, so each goes before the one it refers to.
    UiAdPresenter presenter{world};
    EmulatedAdNetwork network{world, TwoSecondAdverts(), presenter};
    Pegloom::AdsPlatform platform{network, network, world.time()};
    int hidden = 0;

    void SetUp() override {
        world.screen().SetSize(540, 960);
        AdsWrapper::Bind(scene, platform);
        // Half speed rather than 1, so that a test can tell a restored time scale from one merely
        // reset to normal.
        world.time().SetTimeScale(0.5f);
        Step();  // the network initialises and loads
    }
    // Runs before the fixture's members are destroyed, so the static wrapper does not keep a
    // platform that is gone.
    void TearDown() override { AdsWrapper::Unbind(); }

    // The press and the release each get a step of their own. Without the step between them the UI
    // would see the pointer up both times and no tap.
    void Tap(Vec2 at) {
        world.input().SetPointerPosition(at);
        world.input().SetPointerDown(true);
        Step();
        world.input().SetPointerDown(false);
        Step();
    }
    std::function<void()> CountHidden() {
        return [this] { ++hidden; };
    }
    // Gives up at the limit of 100 and returns false, so an advert that never ends fails the test
    // instead of hanging it.
    bool StepUntilGone() {
        return driver.StepUntil([this] { return !network.HasShowInProgress(); }, 100);
    }
};

TEST_F(UiAdPresenterTest, InterstitialShowsWhatWasAskedAndEndsByItself) {
    ASSERT_TRUE(AdsWrapper::TryShowInterstitial(4, CountHidden(), "Stage craft complete"));
    Step();
    ASSERT_TRUE(presenter.AdvertVisible());
    EXPECT_EQ(world.time().TimeScale(), 0);
    std::string text = presenter.AdvertText();
    for (const char* part :
         {"Interstitial", "Placement: Stage craft complete", "Level 4", "No reward", "Ends in 2 s"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in:\n" << text;
    // One second of the two passes while the time scale is 0. A countdown on the game's time would
    // still read 2 here.
    driver.StepSeconds(1.0f);
    EXPECT_NE(presenter.AdvertText().find("Ends in 1 s"), std::string::npos) << "counts down on real time";

    ASSERT_TRUE(StepUntilGone());
    EXPECT_FALSE(presenter.AdvertVisible());
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(world.time().TimeScale(), 0.5f);
}

TEST_F(UiAdPresenterTest, RewardedVideoWatchedToTheEndGrantsItsReward) {
    ASSERT_TRUE(AdsWrapper::TryShowRewarded(2, CountHidden(), "Coins X2 collect button clicked"));
    Step();
    std::string text = presenter.AdvertText();
    EXPECT_NE(text.find("Rewarded video"), std::string::npos) << text;
    // The amount and the unit come from the reward in TwoSecondAdverts.
    EXPECT_NE(text.find("Watch to the end for 25 coins"), std::string::npos) << text;
    EXPECT_NE(text.find("Reward in 2 s"), std::string::npos) << text;
    ASSERT_TRUE(StepUntilGone());
    EXPECT_TRUE(AdsWrapper::IsRewardRecieved());
    EXPECT_EQ(hidden, 1);
}

TEST_F(UiAdPresenterTest, CloseTappedWhileTheGameIsPausedEndsTheVideoWithoutReward) {
    // A game button over the whole screen, under the advert.
    auto& canvas = scene.CreateObject("Game").AddComponent<Canvas>();
    auto& under = RectTransform::Create(scene, "Under", &canvas.transform());
    // Gives the button a graphic for the pointer to hit; without one, the click count of 0 at the
    // end would prove nothing.
    under.gameObject().AddComponent<Image>();
    int gameClicks = 0;
    under.gameObject().AddComponent<Button>().OnClick.Subscribe([&] { ++gameClicks; });

    ASSERT_TRUE(AdsWrapper::TryShowRewarded(2, CountHidden(), "Get it button clicked"));
    Step(3);
    ASSERT_EQ(world.time().TimeScale(), 0);
    // The corner lies off the advert's card. The tap must neither close the advert nor fall
    // through to the full-screen game button beneath.
    Tap({5, 5});  // on the backdrop: neither the advert's buttons nor the game's
    EXPECT_TRUE(presenter.AdvertVisible());
    ASSERT_NE(presenter.CloseButton(), nullptr);
    Tap(Centre(*presenter.CloseButton()));

    EXPECT_FALSE(presenter.AdvertVisible());
    // Checked right after the tap, with no further waiting: the release itself ends the show,
    // reports the hide and gives back the time scale of 0.5.
    EXPECT_FALSE(network.HasShowInProgress());
    EXPECT_FALSE(AdsWrapper::IsRewardRecieved());
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(world.time().TimeScale(), 0.5f);
    EXPECT_EQ(gameClicks, 0) << "the advert took the press";
    // Each log line is a JSON document of its own, and the last one records how this show ended.
    EXPECT_EQ(nlohmann::json::parse(network.Log().Lines().back())["outcome"], "closed");
}

TEST_F(UiAdPresenterTest, LearnMoreCountsAsAClickAndTheAdvertGoesOn) {
    // Goes to the network directly, because the click event belongs to the request object.
    auto request = network.NewAdRequest();
    int clicks = 0;
    request->OnClicked.Subscribe([&](const std::string&) { ++clicks; });
    network.ShowInterstitial(request, -1);
    Step();
    Tap(Centre(*presenter.LearnMoreButton()));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(presenter.AdvertVisible());
}

TEST_F(UiAdPresenterTest, BannerRunsAlongTheBottomOfTheSafeArea) {
    world.screen().SetSafeAreaInsets({.bottom = 40});
    EXPECT_FALSE(presenter.BannerVisible());
    EXPECT_EQ(world.screen().CoveredFoot(), 0);
    ASSERT_TRUE(AdsWrapper::TryShowBanner());
    EXPECT_TRUE(presenter.BannerVisible());
    Step();
    // The point is at the middle of the 540 wide screen and 20 above the inset of 40, so it hits
    // the strip only if the strip starts at the safe area's edge and is more than 20 high.
    Graphic* strip = UiSystem::Of(world).Raycast({270, 60});
    ASSERT_NE(strip, nullptr);
    Rect r = strip->GetRectTransform()->ScreenRect();
    EXPECT_NEAR(r.y, world.screen().SafeArea().y, 0.5f);
    EXPECT_NEAR(r.width, 540, 0.5f);
    // The covered foot is the strip's height alone; the inset of 40 below it is not counted in.
    EXPECT_NEAR(world.screen().CoveredFoot(), r.height, 0.5f) << "the game lays its foot out above it";
}

struct AnswerCase {
    const char* name;
    ConsentAnswer answer;
    bool completed, ads, analytics;
};

class ConsentAnswers : public UiAdPresenterTest, public ::testing::WithParamInterface<AnswerCase> {};

// Each case taps one button and then reads all three consent flags, since an answer that sets the
// right grant could still set a wrong one beside it.
TEST_P(ConsentAnswers, TappedAnswerIsTheKitsAndClosesTheDialog) {
    const AnswerCase& c = GetParam();
    network.ShowConsentScreen();
    network.ShowConsentPrompt(2);
    ASSERT_TRUE(presenter.ConsentVisible());
    EXPECT_EQ(presenter.ConsentText(), UiAdPresenter::PromptText(2));
    world.time().SetTimeScale(0);  // a dialog answers whatever the game's time does
    Tap(Centre(*presenter.ConsentButton(c.answer)));
    EXPECT_FALSE(presenter.ConsentVisible());
    EXPECT_EQ(network.IsConsentFlowCompleted(), c.completed);
    EXPECT_EQ(network.IsAdConsentGranted(), c.ads);
    EXPECT_EQ(network.IsAnalyticsConsentGranted(), c.analytics);
}

// RejectAll and Dismiss both leave the two grants false; what parts them is the first flag, as a
// dismissed dialog does not complete the flow.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentAnswers,
    ::testing::Values(AnswerCase{"AcceptAll", ConsentAnswer::AcceptAll, true, true, true},
                      AnswerCase{"RejectAll", ConsentAnswer::RejectAll, true, false, false},
                      AnswerCase{"AdsOnly", ConsentAnswer::AdsOnly, true, true, false},
                      AnswerCase{"AnalyticsOnly", ConsentAnswer::AnalyticsOnly, true, false, true},
                      AnswerCase{"Dismiss", ConsentAnswer::Dismiss, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The same presenter drawn by the real renderer: the advert covers the game's picture and goes again.
class UiAdPresenterPictureTest : public LoomTest::GpuWorldTest {};

TEST_F(UiAdPresenterPictureTest, AdvertCoversTheScreenUntilClosed) {
    const Color game = Color::Hex(0x40c070);
    AddCamera({0, 0, -5}, {0, 0, 0}, game);
    UiAdPresenter presenter(world);
    EmulatedAdNetwork network(world, TwoSecondAdverts(), presenter);
    // This frame lets the network initialise and load, so that an interstitial is ready when it is
    // asked for below.
    host->Frame(1.0f / 60);
    network.ShowInterstitial(network.NewAdRequest(), -1);
    Bitmap up = Frame();
    ASSERT_TRUE(presenter.AdvertVisible());
    Color corner = up.At(2, 2);
    // The game's colour has a green of 0xc0, about 0.75, so a value under 0.2 can only come from
    // the advert's backdrop drawn over it.
    EXPECT_LT(corner.g, 0.2f) << "dimmed to the dark backdrop";
    // A point 40 below the close button's centre, taken at the middle of the screen's width, falls
    // on the card clear of the button.
    Vec2 card = Centre(*presenter.CloseButton()) - Vec2{0, 40};
    Color inside = up.At(static_cast<int>(kWidth / 2), static_cast<int>(card.y));
    EXPECT_GT(inside.r, 0.9f) << "the card is light";
    EXPECT_GT(inside.b, 0.9f);

    world.input().SetPointerPosition(Centre(*presenter.CloseButton()));
    world.input().SetPointerDown(true);
    host->Frame(1.0f / 60);
    // The release is picked up by the frame that is then read back, so the picture must already be
    // free of the advert.
    world.input().SetPointerDown(false);
    Bitmap gone = Frame();
    EXPECT_FALSE(presenter.AdvertVisible());
    LoomTest::ExpectColorNear(gone.At(2, 2), game);
}

}  // namespace
