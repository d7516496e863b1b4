#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ads/emulated_ad_network.h"
#include "engine/audio/sound_recorder.h"
#include "engine/haptics/haptic_recorder.h"
#include "engine/loop/frame_driver.h"
#include "screens/assembly_screen.h"
#include "screens/win_screen.h"
#include "services/animated_button.h"
#include "services/coin_text.h"
#include "services/craft_collection.h"
#include "services/craft_item_position.h"
#include "support/game_world_test.h"

using Pegloom::CoinText;
using Pegloom::Screens::WinScreen;
using LevelConfig = Pegloom::Levels::Config::LevelConfig;

namespace {

// The win screen of the installed game on the emulated ad network, stepped in frames of 0.02 s. Adverts
// load in the first frame unless a test says otherwise before it; a full-screen advert lasts a second.
class WinScreenTest : public LoomTest::GameWorldTest {
protected:
    static constexpr float kFrame = 0.02f;
    static constexpr int kBase = 100;  // the profile's coins before the payout

    WinScreen& screen = Get<WinScreen>();
    Pegloom::Profile::IProfileProvider& profile = Get<Pegloom::Profile::IProfileProvider>();
    Loom::EmulatedAdNetwork& network = dynamic_cast<Loom::EmulatedAdNetwork&>(Get<Pegloom::IPublisherKit>());
    Loom::HeadlessDriver frames{world, kFrame};
    Loom::SoundRecorder sounds{world.audio()};
    Loom::HapticRecorder pulses{world.haptics()};
    double arrivedAt = -1;  // scaled time of the latest camera arrival
    int collected = 0;
    double collectedAt = -1;
    bool decorFlagAtCollection = true;
    std::vector<const LevelConfig*> hidden;

    void SetUp() override {
        GameWorldTest::SetUp();
        profile.SetCoinsCount(kBase);
        Get<Pegloom::CameraController>().OnCameraTransitionComplete.Subscribe(
            [this](Loom::Ref<Loom::VirtualCamera>, Loom::Ref<Loom::VirtualCamera>) { arrivedAt = Now(); });
        screen.OnRewardCollected.Subscribe([this] {
            ++collected;
            collectedAt = Now();
            decorFlagAtCollection = profile.CanBuyDecorForReward();
        });
        screen.OnHidden.Subscribe([this](const LevelConfig* level) { hidden.push_back(level); });
    }

    double Now() { return world.time().Time(); }
    void StepSeconds(float seconds) { frames.StepSeconds(seconds); }
    bool StepUntil(const std::function<bool()>& done, float seconds = 10) {
        return frames.StepUntil(done, static_cast<int>(seconds / kFrame));
    }
    const LevelConfig& Level(const std::string& name) { return *root.Content().FindLevel(name); }

    // The beads screen has saved the level with this many wrong beads in each stage.
    void Finish(const std::string& name, const std::vector<int>& wrongBeads = {}) {
        Pegloom::Profile::LevelResult result(name);
        result.WrongStagesColors().resize(Level(name).LevelStages().size());
        for (std::size_t stage = 0; stage < wrongBeads.size(); ++stage)
            for (int i = 0; i < wrongBeads[stage]; ++i)
                result.WrongStagesColors()[stage].WrongBeadColors().push_back({0, i, 0});
        profile.SaveLevelResult(result);
    }
    // Shown, and the camera arrived at the piece's slot.
    void ShowAndArrive(const std::string& name, int coins) {
        arrivedAt = -1;
        screen.Show(Level(name), coins);
        ASSERT_TRUE(StepUntil([this] { return arrivedAt >= 0; })) << "the camera never arrived";
    }
    // Shown after the level, every button at rest; the plain button pays at once.
    void ReadyToCollect(const std::string& name, int coins) {
        NoInterstitials();
        Finish(name);
        ShowAndArrive(name, coins);
        Settle();
    }
    // Nothing paid and both buttons still live: the plain one then pays the plain amount.
    void ExpectNothingPaidYet(int earned) {
        EXPECT_EQ(profile.CoinsCount(), kBase);
        EXPECT_EQ(collected, 0);
        EXPECT_TRUE(Live(Plain()));
        EXPECT_TRUE(Live(Doubled()));
        Tap(Plain());
        ASSERT_TRUE(StepUntil([this] { return collected > 0; }));
        EXPECT_EQ(profile.CoinsCount(), kBase + earned);
    }
    void Settle() {
        StepSeconds(screen.AppearTime() + WinScreen::kCollectButtonDelay + WinScreen::kButtonGrowTime);
    }

    float Scale(Pegloom::Button* button) const { return button->transform().LocalScale().x; }
    Pegloom::Button& Plain() const { return *screen.CollectCoinsButton(); }
    Pegloom::Button& Doubled() const { return *screen.CollectRewardedCoinsButton(); }
    bool Live(Pegloom::Button& button) const { return button.Interactable(); }
    // A press and a release where the player would tap.
    void Tap(Pegloom::Button& button) {
        world.input().SetPointerPosition(Centre(*button.gameObject().GetComponent<Loom::RectTransform>()));
        world.input().SetPointerDown(true);
        frames.Step();
        world.input().SetPointerDown(false);
        frames.Step();
    }
    bool AdvertUp() const { return network.HasShowInProgress(); }
    bool StepUntilAdvertGone() {
        return StepUntil([this] { return !AdvertUp(); }, 5);
    }
    // The rewarded unit is empty from now on: a video on screen takes the loaded one, none loads again.
    void NoMoreVideos() { network.Settings().rewarded.fill = Loom::AdFill::NoFill; }
    void NoInterstitials() { network.Settings().interstitial.fill = Loom::AdFill::NoFill; }

    std::vector<nlohmann::json> AdvertLines() const {
        std::vector<nlohmann::json> lines;
        for (const std::string& line : network.Log().Lines()) {
            nlohmann::json parsed = nlohmann::json::parse(line);
            if (parsed["type"] == "advert" && parsed["kind"] != "banner") lines.push_back(parsed);
        }
        return lines;
    }
    int LevelCompleteEvents(const std::string& name) const {
        int count = 0;
        for (const std::string& line : network.Log().Lines()) {
            nlohmann::json parsed = nlohmann::json::parse(line);
            count +=
                parsed["type"] == "event" && parsed["event"] == "level_complete" && parsed["level"] == name;
        }
        return count;
    }
};

TEST_F(WinScreenTest, StartsHiddenWithItsPanelsOutOfViewAndBothButtonsAtScale0) {
    frames.Step();
    EXPECT_FALSE(screen.gameObject().ActiveSelf());
    Loom::RectTransform& top = *screen.TopRectTransform();
    Loom::RectTransform& bottom = *screen.BottomRectTransform();
    EXPECT_FLOAT_EQ(top.AnchoredPosition().y, top.Height());
    EXPECT_FLOAT_EQ(bottom.AnchoredPosition().y, -bottom.Height());
    EXPECT_LT(screen.InitialTopY(), 0) << "the authored place, below the top edge";
    EXPECT_GT(screen.InitialBottomY(), 0);
    EXPECT_EQ(Scale(&Plain()), 0);
    EXPECT_EQ(Scale(&Doubled()), 0);
    EXPECT_TRUE(hidden.empty()) << "a hide of duration 0 reports nothing";
}

// The labels are written at once, the slot's own camera is asked for, and the panels wait for it. The
// accuracy counts the wrong beads of every stage: 8 of Mushroom's 78 cells are 10 per cent.
TEST_F(WinScreenTest, ShowWritesTheLabelsAndThePanelsComeOnlyOnceTheCameraHasArrived) {
    // As after the assembly: its camera is live, so the slot's is blended to.
    Get<Pegloom::CameraController>().EnableCamera(*Get<Pegloom::Screens::AssemblyScreen>().ScreenCamera());
    ASSERT_TRUE(StepUntil([this] { return arrivedAt >= 0; }));
    arrivedAt = -1;
    Finish("Mushroom", {4, 4});
    screen.Show(Level("Mushroom"), 20);
    EXPECT_TRUE(screen.gameObject().ActiveSelf());
    EXPECT_EQ(screen.LevelNameLabel()->Text(), "Mushroom");
    EXPECT_EQ(screen.CollectCoinsLabel()->Text(), CoinText(20));
    EXPECT_EQ(screen.CollectRewardCoinsLabel()->Text(), CoinText(40));
    EXPECT_EQ(screen.AccuracyLabel()->Text(), "Accuracy: 90%");
    EXPECT_EQ(screen.RewardModifierLabel()->Text(), "x2") << "authored, never written";
    auto* slot = Get<Pegloom::CollectionsList>()
                     .GetCollection(Level("Mushroom").Collection())
                     ->GetItemPosition("Mushroom");
    EXPECT_TRUE(slot->Camera()->gameObject().ActiveSelf()) << "the slot's camera is asked for";

    frames.Step();
    ASSERT_LT(arrivedAt, 0) << "the camera is still on its way";
    Loom::RectTransform& top = *screen.TopRectTransform();
    Loom::RectTransform& bottom = *screen.BottomRectTransform();
    EXPECT_FLOAT_EQ(top.AnchoredPosition().y, top.Height());
    EXPECT_FLOAT_EQ(bottom.AnchoredPosition().y, -bottom.Height());
    EXPECT_EQ(Scale(&Plain()), 0);
    EXPECT_EQ(Scale(&Doubled()), 0);
    ASSERT_TRUE(StepUntil([this] { return arrivedAt >= 0; }));
    StepSeconds(screen.AppearTime());
    EXPECT_NEAR(top.AnchoredPosition().y, screen.InitialTopY(), 1e-3f);
    EXPECT_NEAR(bottom.AnchoredPosition().y, screen.InitialBottomY(), 1e-3f);
    const auto& menu = Get<Pegloom::TopMenu>();
    Loom::Rect counter = menu.CoinsRectTransform()->ScreenRect();
    EXPECT_LE(counter.x + counter.width, world.screen().Width()) << "the top menu's counter came in";
    // The card stands clear of the menu, which stays over it.
    const Loom::Rect card =
        top.transform().Find("Card")->gameObject().GetComponent<Loom::RectTransform>()->ScreenRect();
    const Loom::Rect settings =
        menu.SettingsButton()->gameObject().GetComponent<Loom::RectTransform>()->ScreenRect();
    for (const Loom::Rect& item : {settings, counter}) EXPECT_GE(item.y, card.y + card.height);
}

// With a video ready at arrival the double-coins button is there at once and the plain one grows only a
// second after the panels have settled; without one the double-coins button waits for a loaded video.
TEST_F(WinScreenTest, WithAVideoReadyThePlainButtonComesASecondAfterThePanels) {
    Finish("Heart");
    ShowAndArrive("Heart", 10);
    EXPECT_EQ(Scale(&Doubled()), 1);
    EXPECT_EQ(Scale(&Plain()), 0);
    // Within a frame: the panels may have moved in the frame of the arrival already.
    double growFrom = arrivedAt + screen.AppearTime() + WinScreen::kCollectButtonDelay;
    StepUntil([&] { return Now() >= growFrom - 1.5 * kFrame; });
    EXPECT_EQ(Scale(&Plain()), 0) << "not before the panels have settled and a second has passed";
    StepUntil([&] { return Now() >= growFrom + WinScreen::kButtonGrowTime - 2.5 * kFrame; });
    EXPECT_GT(Scale(&Plain()), 0);
    EXPECT_NE(Scale(&Plain()), 1) << "still growing";
    StepUntil([&] { return Now() >= growFrom + WinScreen::kButtonGrowTime + kFrame / 2; });
    EXPECT_FLOAT_EQ(Scale(&Plain()), 1) << "full size " << screen.AppearTime() + 1.3f << " s after arrival";
}

TEST_F(WinScreenTest, WithoutAVideoTheDoubleCoinsButtonGrowsOnceOneHasLoaded) {
    NoMoreVideos();
    Finish("Heart");
    ShowAndArrive("Heart", 10);
    EXPECT_EQ(Scale(&Plain()), 1);
    EXPECT_EQ(Scale(&Doubled()), 0);
    StepSeconds(2);
    EXPECT_EQ(Scale(&Doubled()), 0);
    network.Settings().rewarded.fill = Loom::AdFill::Fill;
    ASSERT_TRUE(StepUntil([this] { return Scale(&Doubled()) > 0; }, 1));
    StepSeconds(WinScreen::kButtonGrowTime);
    EXPECT_FLOAT_EQ(Scale(&Doubled()), 1);
}

// Each payout of the table: which coins fly, what each landing sets the profile to, what the pressed
// button's label shows as each coin leaves, and when the payout is reported.
struct PayoutCase {
    const char* name;
    int earned;
    bool doubled;
    std::vector<int> profileSteps;  // over the coins at Show, one per coin, in landing order
    std::vector<int> labelSteps;    // as each coin leaves
};

void PrintTo(const PayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class WinScreenPayoutTest : public WinScreenTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(WinScreenPayoutTest, CoinsFlyInStepsOfTenAndSetTheProfileAsTheyLand) {
    const PayoutCase& c = GetParam();
    ReadyToCollect("Strawberry", c.earned);
    std::vector<std::pair<double, int>> sets;
    Loom::EventToken token =
        profile.SubscribeCoinsChanged([&](int value) { sets.emplace_back(Now(), value); });
    std::vector<std::pair<double, std::string>> texts;
    Loom::Label& label = c.doubled ? *screen.CollectRewardCoinsLabel() : *screen.CollectCoinsLabel();

    double start = Now();
    if (c.doubled) {
        // The payout begins with the close report, inside a frame; it has moved on by that frame's delta.
        Doubled().Click();
        ASSERT_TRUE(StepUntil([&] { return screen.CoinPool()->TakenCount() > 0; }, 5));
        start = Now() - world.time().Delta();
    } else {
        Plain().Click();
    }
    int flying = static_cast<int>(screen.CoinPool()->TakenCount());
    while (collected == 0 && Now() - start < 5) {
        frames.Step();
        if (texts.empty() || texts.back().second != label.Text()) texts.emplace_back(Now(), label.Text());
    }
    profile.UnsubscribeCoinsChanged(token);

    auto n = static_cast<int>(c.profileSteps.size());
    EXPECT_EQ(flying, n) << "every coin is taken from the pool in the frame of the payout";
    ASSERT_EQ(sets.size(), c.profileSteps.size());
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(sets[k].second, kBase + c.profileSteps[k]) << "coin " << k;
        EXPECT_NEAR(sets[k].first - start, WinScreen::kCoinTime + k * WinScreen::kCoinInterval, kFrame / 2)
            << "coin " << k << " lands";
    }
    // The label after each coin's punch, at 0.1 s steps from 0.1 s.
    auto textAt = [&](double t) {
        std::string text = CoinText(c.doubled ? c.earned * 2 : c.earned);
        for (const auto& [when, value] : texts)
            if (when <= start + t + kFrame / 2) text = value;
        return text;
    };
    for (int k = 0; k < static_cast<int>(c.labelSteps.size()); ++k)
        EXPECT_EQ(textAt(WinScreen::kLabelPunchTime + k * WinScreen::kCoinInterval),
                  CoinText(c.labelSteps[k]))
            << "as coin " << k << " leaves";

    double length = n == 0
                        ? WinScreen::kPayoutTail
                        : (n - 1) * WinScreen::kCoinInterval + WinScreen::kCoinTime + WinScreen::kPayoutTail;
    EXPECT_EQ(collected, 1);
    EXPECT_NEAR(collectedAt - start, length, kFrame / 2);
    EXPECT_FALSE(decorFlagAtCollection) << "the decor flag is set after the report";
    EXPECT_TRUE(profile.CanBuyDecorForReward());
    EXPECT_EQ(profile.CoinsCount(), kBase + (c.doubled ? 2 * c.earned : c.earned));
    EXPECT_EQ(sounds.Count("coin"), static_cast<std::size_t>(n));
    EXPECT_EQ(pulses.Count(Loom::HapticKind::MediumImpact), static_cast<std::size_t>(n));
    EXPECT_EQ(screen.CoinPool()->TakenCount(), 0u) << "every coin went back to the pool";
    EXPECT_FALSE(Live(Plain()));
    EXPECT_FALSE(Live(Doubled()));
}

INSTANTIATE_TEST_SUITE_P(
    Payouts, WinScreenPayoutTest,
    ::testing::Values(PayoutCase{"Nothing", 0, false, {}, {}}, PayoutCase{"Seven", 7, false, {7}, {0}},
                      PayoutCase{"Ten", 10, false, {0, 10}, {10, 0}},
                      PayoutCase{"Nineteen", 19, false, {0, 19}, {19, 0}},
                      PayoutCase{"Twenty", 20, false, {0, 10, 20}, {20, 10, 0}},
                      PayoutCase{"TwentyFive", 25, false, {0, 10, 25}, {25, 15, 0}},
                      PayoutCase{"FifteenDoubled", 15, true, {0, 10, 20, 30}, {30, 20, 10, 0}}),
    [](const ::testing::TestParamInfo<PayoutCase>& info) { return std::string(info.param.name); });

// A coin waits invisible at the pressed button, 2 units in front of the camera, and reaches the top
// menu's coin label after 0.2 s. The coins are copies the pool made at Show; a second payout makes none.
TEST_F(WinScreenTest, CoinsFlyFromThePressedButtonToTheCounterInFrontOfTheCamera) {
    ReadyToCollect("Strawberry", 5);
    Loom::Camera& camera = *Get<Pegloom::CameraController>().OutputCamera();
    auto inFront = [&](Loom::Vec3 ui) {
        return camera.ScreenToWorldPoint({ui.x, ui.y, ui.z + WinScreen::kCoinDepth});
    };
    std::size_t copies = screen.CoinPool()->FreeCount();
    Loom::Vec3 from = inFront(Plain().transform().Position());
    Loom::Vec3 to = inFront(Get<Pegloom::TopMenu>().GetCoinsPosition());

    Plain().Click();
    std::vector<Loom::GameObject*> roots;
    scene.Roots(roots);
    Loom::GameObject* coin = nullptr;
    for (Loom::GameObject* object : roots)
        if (object->Name() == "Coin" && object->ActiveInHierarchy()) coin = object;
    ASSERT_NE(coin, nullptr);
    LoomTest::ExpectNear(coin->transform().Position(), from, 1e-4f);
    EXPECT_EQ(coin->transform().LocalScale().x, 0);
    StepSeconds(WinScreen::kCoinMoveTime);
    LoomTest::ExpectNear(coin->transform().Position(), to, 1e-3f);
    EXPECT_NEAR(coin->transform().LocalScale().x, WinScreen::kCoinFlightScale * screen.CoinScale(), 1e-4f);
    ASSERT_TRUE(StepUntil([this] { return collected == 1; }));

    screen.Hide();
    StepSeconds(screen.DisappearTime());
    ShowAndArrive("Strawberry", 5);
    Settle();
    Plain().Click();
    EXPECT_EQ(screen.CoinPool()->FreeCount() + screen.CoinPool()->TakenCount(), copies) << "no new copy";
}

// The plain button asks for an interstitial first and pays once it has gone; either button's request
// names its placement and the level number below the next one.
TEST_F(WinScreenTest, APressAsksForItsAdvertAndPaysOnceTheAdvertHasGone) {
    struct Case {
        const char* placement;
        bool doubled;
    };
    for (Case c :
         {Case{"Coins collect button clicked", false}, Case{"Coins X2 collect button clicked", true}}) {
        SCOPED_TRACE(c.placement);
        Finish("Strawberry");
        int before = profile.CoinsCount();
        std::size_t advertsBefore = AdvertLines().size();
        ShowAndArrive("Strawberry", 12);
        Settle();
        Tap(c.doubled ? Doubled() : Plain());
        EXPECT_TRUE(AdvertUp());
        StepSeconds(0.5f);
        EXPECT_EQ(profile.CoinsCount(), before) << "nothing is paid behind the advert";
        ASSERT_TRUE(StepUntilAdvertGone());
        ASSERT_TRUE(StepUntil([this] { return collected > 0; }));
        EXPECT_EQ(profile.CoinsCount(), before + (c.doubled ? 24 : 12));
        std::vector<nlohmann::json> adverts = AdvertLines();
        ASSERT_EQ(adverts.size(), advertsBefore + 1);
        EXPECT_EQ(adverts.back()["placement"], c.placement);
        int next = Get<Pegloom::Levels::LevelsList>().GetLevelIndex(
            Get<Pegloom::Levels::LevelsList>().GetNextLevel());
        EXPECT_EQ(adverts.back()["level"], next - 1);
        collected = 0;
        screen.Hide();
        StepSeconds(screen.DisappearTime());
    }
    EXPECT_EQ(LevelCompleteEvents("Strawberry"), 2) << "one level-complete event per payout";
}

// A video that closes without its reward changes nothing: both buttons stay live and either may be pressed
// again.
TEST_F(WinScreenTest, AVideoClosedWithoutItsRewardPaysNothing) {
    ReadyToCollect("Heart", 8);
    network.Settings().failToDisplay = true;
    Tap(Doubled());
    ASSERT_TRUE(StepUntilAdvertGone());
    StepSeconds(1);
    ExpectNothingPaidYet(8);
}

// A video that cannot be started sends no close report, so the press lets go at once: the close of a video
// asked for elsewhere later pays nothing here, and both buttons stay live.
TEST_F(WinScreenTest, ADoubleCoinsPressWhoseVideoCannotStartListensForNoLaterClose) {
    ReadyToCollect("Heart", 8);
    ASSERT_EQ(Scale(&Doubled()), 1);
    auto& ads = Get<Pegloom::RewardedAdWrapper>();
    NoMoreVideos();
    ASSERT_TRUE(ads.ShowRewardedVideo(0, "elsewhere")) << "another screen's video takes the loaded one";
    ASSERT_TRUE(StepUntilAdvertGone());
    ASSERT_FALSE(ads.CanShowRewardedVideo());

    Tap(Doubled());
    EXPECT_FALSE(AdvertUp());
    network.Settings().rewarded.fill = Loom::AdFill::Fill;
    ASSERT_TRUE(StepUntil([&] { return ads.CanShowRewardedVideo(); }, 2));
    ASSERT_TRUE(ads.ShowRewardedVideo(0, "elsewhere"));
    ASSERT_TRUE(StepUntilAdvertGone());
    StepSeconds(2);
    SCOPED_TRACE("a reward granted elsewhere pays nothing here");
    ExpectNothingPaidYet(8);
}

TEST_F(WinScreenTest, AVideoLoadedWhileCoinsFlyGrowsTheDoubleCoinsButtonWhichThenDoesNothing) {
    NoMoreVideos();
    ReadyToCollect("Heart", 25);
    Tap(Plain());
    network.Settings().rewarded.fill = Loom::AdFill::Fill;
    ASSERT_TRUE(StepUntil([this] { return Scale(&Doubled()) > 0; }, 0.3f)) << "while the coins fly";
    EXPECT_EQ(collected, 0);
    StepSeconds(WinScreen::kButtonGrowTime);
    EXPECT_FLOAT_EQ(Scale(&Doubled()), 1);
    Tap(Doubled());
    EXPECT_FALSE(AdvertUp()) << "its listener is gone";
    ASSERT_TRUE(StepUntil([this] { return collected > 0; }));
    StepSeconds(1);
    EXPECT_EQ(profile.CoinsCount(), kBase + 25);
    EXPECT_EQ(collected, 1);
}

// Hiding slides both panels off by their own height and only then reports the level shown; a button
// pressed afterwards does nothing.
TEST_F(WinScreenTest, HideSlidesThePanelsOutAndThenReportsTheLevel) {
    ReadyToCollect("Heart", 3);
    screen.Hide();
    StepSeconds(screen.DisappearTime() - kFrame);
    EXPECT_TRUE(hidden.empty());
    EXPECT_TRUE(screen.gameObject().ActiveSelf());
    frames.Step();
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0], &Level("Heart"));
    EXPECT_FALSE(screen.gameObject().ActiveSelf());
    Loom::RectTransform& top = *screen.TopRectTransform();
    Loom::RectTransform& bottom = *screen.BottomRectTransform();
    EXPECT_FLOAT_EQ(top.AnchoredPosition().y, top.Height());
    EXPECT_FLOAT_EQ(bottom.AnchoredPosition().y, -bottom.Height());
    EXPECT_EQ(Scale(&Plain()), 0);
    EXPECT_EQ(Scale(&Doubled()), 0);
    Plain().Click();
    Doubled().Click();
    StepSeconds(1);
    EXPECT_EQ(profile.CoinsCount(), kBase);
    EXPECT_FALSE(AdvertUp());
}

// The tuning comes from the content folder.
TEST_F(WinScreenTest, TakesItsTimesAndCoinScaleFromTheContent) {
    const Pegloom::Screens::WinScreenTuning& tuning = root.Content().WinScreen();
    EXPECT_FLOAT_EQ(screen.AppearTime(), tuning.appearTime);
    EXPECT_FLOAT_EQ(screen.DisappearTime(), tuning.disappearTime);
    EXPECT_FLOAT_EQ(screen.CoinScale(), tuning.coinScale);
    EXPECT_NE(tuning.coinScale, Pegloom::Screens::WinScreenTuning().coinScale) << "the shipped file sets it";
}

}  // namespace
