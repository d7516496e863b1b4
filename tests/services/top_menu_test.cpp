/*
 * Plays through the top menu as a player would: buttons are tapped at their centres, time passes
 * in short frames, and the tests read scales, colours, texts and screen rectangles. Coin changes
 * made on the profile show on the counter, and taps on the switches write back to the profile. The
 * consent state comes from an emulated ad network, whose presenter remembers the dialog that was
 * asked for. Folds, slides and pulses run over several frames, so many checks look shortly before
 * an end and again at or after it. The last test starts the installed game instead of a lone menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/emulated_ad_network.h"
#include "engine/ads/headless_ad_presenter.h"
#include "engine/loop/frame_driver.h"
#include "profile/player_profile.h"
#include "scene/top_menu_builder.h"
#include "services/coin_text.h"
#include "services/top_menu.h"
#include "support/game_world.h"
#include "support/temp_folder.h"
#include "support/ui_test_world.h"

using namespace Loom;
using Pegloom::CoinText;
using Pegloom::TopMenu;

namespace {

// Goes before the world, so the menu can still let go of the profile when the scene ends.
struct ProfileHolder {
    // Held in the first base class, it is built before the test world and destroyed after it; a
    // member of the fixture would be gone before the world is.
    Pegloom::Profile::PlayerProfile profile;
};

// The menu as the scene builds it, on an in-memory profile and the emulated publisher kit, stepped in
// frames of 0.02 s and tapped where the player would tap.
class TopMenuTest : protected ProfileHolder, public LoomTest::UiWorldTest {
protected:
    static constexpr float kFrame = 0.02f;

    // Called by the tests rather than from SetUp, so that they can first set coins, switches or
    // the screen's safe area. Injection comes last because it needs both the built menu and the
    // network.
    void Open(AdSettings settings = {}) {
        network = std::make_unique<EmulatedAdNetwork>(world, settings, presenter);
        menu = &Pegloom::TopMenuBuilder::Build(scene);
        menu->Inject(profile, *network);
    }
    void Seconds(float seconds) { frames.StepSeconds(seconds); }
    // A tap takes two frames, 0.04 s: one with the pointer down and one with it released. Tests
    // that count time exactly have to allow for them.
    void Press(Pegloom::Button& button) {
        world.input().SetPointerPosition(Centre(*button.gameObject().GetComponent<RectTransform>()));
        world.input().SetPointerDown(true);
        frames.Step();
        world.input().SetPointerDown(false);
        frames.Step();
    }
    float Scale(RectTransform* frame) const { return frame->transform().LocalScale().x; }
    std::vector<RectTransform*> FoldOut() const {
        return {menu->SoundRectTransform(), menu->VibroRectTransform(), menu->PrivacyRectTransform()};
    }
    void ExpectFoldOutAt(float scale) const {
        for (RectTransform* frame : FoldOut())
            EXPECT_FLOAT_EQ(Scale(frame), scale) << frame->gameObject().Name();
    }
    // Out and at rest.
    void Unfold() {
        Press(*menu->SettingsButton());
        Seconds(menu->AppearTime());
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(menu->SettingsShown());
        ASSERT_TRUE(menu->SettingsButton()->Interactable());
    }
    static AdSettings Consent(ConsentStatus status, bool completed, bool ads, bool analytics) {
        AdSettings s;
        s.consentStatus = status;
        s.consentFlowCompleted = completed;
        s.adConsentGranted = ads;
        s.analyticsConsentGranted = analytics;
        return s;
    }
    static AdSettings ConsentGiven() { return Consent(ConsentStatus::Applies, true, true, true); }

    HeadlessDriver frames{world, kFrame};
    HeadlessAdPresenter presenter;
    std::unique_ptr<EmulatedAdNetwork> network;
    TopMenu* menu = nullptr;
};

TEST_F(TopMenuTest, StartsFoldedInWithTheCounterOutOfViewShowingTheProfile) {
    profile.SetCoinsCount(42);
    profile.SetSoundOn(false);
    Open();
    frames.Step();
    EXPECT_FALSE(menu->SettingsShown());
    ExpectFoldOutAt(0);
    EXPECT_EQ(menu->CoinsLabel()->Text(), CoinText(42));
    // The screen is 1080 pixels wide, so a left edge at 1080 or more lies beyond its right border.
    EXPECT_GE(menu->CoinsRectTransform()->ScreenRect().x, 1080) << "the counter is out of view";
    EXPECT_EQ(menu->SoundImage()->GetColor(), menu->SettingOffColor());
    EXPECT_EQ(menu->VibroImage()->GetColor(), Color::White());
}

// The fold takes the appear time both ways; a click while it runs changes nothing.
TEST_F(TopMenuTest, ASecondClickDuringTheFoldIsIgnored) {
    Open();
    Press(*menu->SettingsButton());
    EXPECT_TRUE(menu->SettingsShown());
    // The button is locked for as long as the fold runs, which is why the next tap has no effect.
    EXPECT_FALSE(menu->SettingsButton()->Interactable());
    Press(*menu->SettingsButton());
    EXPECT_TRUE(menu->SettingsShown());
    // The ignored tap has already used two frames of the running fold, so the rest is the appear
    // time less 0.04 s.
    Seconds(menu->AppearTime() - 2 * kFrame);
    ExpectFoldOutAt(1);
    EXPECT_TRUE(menu->SettingsButton()->Interactable());

    Press(*menu->SettingsButton());
    EXPECT_FALSE(menu->SettingsShown());
    Press(*menu->SettingsButton());
    EXPECT_FALSE(menu->SettingsShown());
    Seconds(menu->AppearTime() - 2 * kFrame);
    ExpectFoldOutAt(0);
    EXPECT_TRUE(menu->SettingsButton()->Interactable());
}

TEST_F(TopMenuTest, FoldsInByItselfFiveSecondsAfterFoldingOut) {
    Open();
    Press(*menu->SettingsButton());
    // Stops at 4.9 s of the five; the 0.2 s below carry the wait 0.1 s past its end.
    Seconds(TopMenu::kAutoFoldSeconds - 0.1f);
    EXPECT_TRUE(menu->SettingsShown());
    Seconds(0.2f);
    EXPECT_FALSE(menu->SettingsShown());
    // SettingsShown changes as soon as the fold begins, while the frames still need the whole
    // appear time to shrink to 0.
    Seconds(menu->AppearTime());
    ExpectFoldOutAt(0);
    EXPECT_FALSE(menu->AutoFoldPending());
}

// An advert holds the time scale at 0: the wait stands still and goes on from where it was.
TEST_F(TopMenuTest, TheAutoFoldWaitsInScaledTime) {
    Open();
    Unfold();
    // Unfold has already spent the appear time, so this brings the wait to about 2 s.
    Seconds(2 - menu->AppearTime());
    world.time().SetTimeScale(0);
    Seconds(30);
    EXPECT_TRUE(menu->SettingsShown());
    EXPECT_TRUE(menu->AutoFoldPending());
    world.time().SetTimeScale(1);
    // 5 - 2 - 0.1 = 2.9 s more, which ends just before the wait is over. Had the stopped 30 s
    // counted, the menu would have folded in long ago.
    Seconds(TopMenu::kAutoFoldSeconds - 2 - 0.1f);
    EXPECT_TRUE(menu->SettingsShown());
    Seconds(0.2f);
    EXPECT_FALSE(menu->SettingsShown());
}

// Each switch flips the profile's own flag, shows it on its icon and starts the five seconds again.
TEST_F(TopMenuTest, TouchingASwitchTwiceFoldsInFiveSecondsAfterTheSecondTouch) {
    // Pointers to member functions let both switches go through the same steps.
    struct Case {
        const char* name;
        Pegloom::Button* (TopMenu::*button)() const;
        Image* (TopMenu::*icon)() const;
        bool (Pegloom::Profile::PlayerProfile::*on)() const;
    };
    const Case cases[] = {
        {"sound", &TopMenu::SoundButton, &TopMenu::SoundImage, &Pegloom::Profile::PlayerProfile::SoundOn},
        {"vibration", &TopMenu::VibroButton, &TopMenu::VibroImage, &Pegloom::Profile::PlayerProfile::VibroOn},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pegloom::Button& button = *(menu->*c.button)();
        Image& icon = *(menu->*c.icon)();
        Unfold();
        Seconds(2);
        Press(button);
        EXPECT_FALSE((profile.*c.on)());
        EXPECT_EQ(icon.GetColor(), menu->SettingOffColor());
        Seconds(2);
        Press(button);
        EXPECT_TRUE((profile.*c.on)());
        EXPECT_EQ(icon.GetColor(), Color::White());
        // By the end of this wait 2 + 2 + 4.9 = 8.9 s have passed since the unfolding and 6.9 s
        // since the first touch, so the menu can still be out only if both touches restarted the
        // five seconds.
        Seconds(TopMenu::kAutoFoldSeconds - 0.1f);
        EXPECT_TRUE(menu->SettingsShown());
        Seconds(0.2f);
        EXPECT_FALSE(menu->SettingsShown());
        // Lets the fold-in finish, so the next switch starts from a folded menu with its button
        // unlocked.
        Seconds(menu->AppearTime());
    }
}

// A consent state of the kit and what the menu has to make of it. An empty promptAtStart means
// that no dialog opens; otherwise it is the prompt number passed on.
struct ConsentCase {
    const char* name;
    ConsentStatus status;
    bool completed, ads, analytics;
    bool privacyShown;
    std::optional<int> promptAtStart;
};

class TopMenuConsentTest : public TopMenuTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(TopMenuConsentTest, ThePrivacyButtonAndTheDialogAtStartFollowTheKitsConsent) {
    const ConsentCase& c = GetParam();
    Open(Consent(c.status, c.completed, c.ads, c.analytics));
    // No frame has been stepped, so both results have to be in place as soon as the menu is
    // injected.
    EXPECT_EQ(menu->PrivacyButton()->gameObject().ActiveSelf(), c.privacyShown);
    EXPECT_EQ(presenter.ConsentPrompt(), c.promptAtStart);
}

// The button shows for the status Applies alone. The dialog also needs one of the three flags to
// be false: Applies with true, true, false gives the button and prompt 0, while the first three
// rows have every flag false and still open nothing.
INSTANTIATE_TEST_SUITE_P(
    Statuses, TopMenuConsentTest,
    ::testing::Values(
        ConsentCase{"NotSet", ConsentStatus::NotSet, false, false, false, false, std::nullopt},
        ConsentCase{"DoesNotApply", ConsentStatus::DoesNotApply, false, false, false, false, std::nullopt},
        ConsentCase{"NotYetKnown", ConsentStatus::NotYetKnown, false, false, false, false, std::nullopt},
        ConsentCase{"AppliesAndGiven", ConsentStatus::Applies, true, true, true, true, std::nullopt},
        ConsentCase{"AppliesWithoutAnalytics", ConsentStatus::Applies, true, true, false, true, 0},
        ConsentCase{"AppliesWithoutAds", ConsentStatus::Applies, true, false, true, true, 0},
        ConsentCase{"AppliesFlowUnfinished", ConsentStatus::Applies, false, true, true, true, 0}),
    [](const ::testing::TestParamInfo<ConsentCase>& info) { return std::string(info.param.name); });

TEST_F(TopMenuTest, ThePrivacyButtonOpensTheConsentDialogAtPrompt2) {
    // With consent complete no dialog opens at start, so the prompt read below can come only from
    // the tap.
    Open(ConsentGiven());
    Unfold();
    Press(*menu->PrivacyButton());
    EXPECT_EQ(presenter.ConsentPrompt(), TopMenu::kPrivacyConsentPrompt);
}

TEST_F(TopMenuTest, ACoinChangeWhileTheCounterIsOutOfViewStillUpdatesAndPulsesTheLabel) {
    Open();
    Transform& label = menu->CoinsLabel()->transform();
    profile.SetCoinsCount(57);
    // Checked before a frame is stepped: the text follows the profile at once, and the pulse alone
    // takes time.
    EXPECT_EQ(menu->CoinsLabel()->Text(), CoinText(57));
    // The pulse rises and falls within these frames, so the largest scale is kept instead of a
    // single reading. The sixth frame, 0.12 s after the change, has to find the label back at its
    // own size.
    float widest = 1;
    for (int i = 0; i < 5; ++i) {
        frames.Step();
        widest = std::max(widest, label.LocalScale().x);
    }
    EXPECT_GT(widest, 1.1f);
    EXPECT_LE(widest, 1 + TopMenu::kPunch + 1e-4f);
    frames.Step();
    LoomTest::ExpectNear(label.LocalScale(), Vec3::One());
    EXPECT_GE(menu->CoinsRectTransform()->ScreenRect().x, 1080) << "the counter stayed out of view";
}

// Coins paid one by one change the balance every frame: each pulse starts from the label's own size.
TEST_F(TopMenuTest, PulsesInQuickSuccessionComeBackToTheLabelsSize) {
    Open();
    Transform& label = menu->CoinsLabel()->transform();
    // A change in every frame interrupts the pulse before it. If a new pulse took the enlarged
    // scale as its base, the sizes would add up and pass the limit within these twelve rounds.
    for (int coins = 1; coins <= 12; ++coins) {
        profile.SetCoinsCount(coins);
        frames.Step();
        EXPECT_LE(label.LocalScale().x, 1 + TopMenu::kPunch + 1e-4f);
    }
    Seconds(TopMenu::kPunchTime);
    LoomTest::ExpectNear(label.LocalScale(), Vec3::One());
    EXPECT_EQ(menu->CoinsLabel()->Text(), CoinText(12));
}

// On a phone with a notch and a home bar: the menu sits inside the safe area, the counter slides in over
// the appear time and out of view over the disappear time, and the latest call has the say.
TEST_F(TopMenuTest, TheCounterSlidesWithinTheSafeArea) {
    world.screen().SetSafeAreaInsets({80, 40, 0, 0});
    Open();
    // Two different times, so that a slide using the wrong one would miss the checks below.
    menu->SetTimes(0.3f, 0.5f);
    RectTransform& counter = *menu->CoinsRectTransform();
    menu->ShowCoins();
    Seconds(0.3f);
    Rect shown = counter.ScreenRect();
    EXPECT_LE(shown.x + shown.width, 1080);
    // The top edge is y + height, and it has to stay below the first inset: 1920 - 80 = 1840.
    EXPECT_LE(shown.y + shown.height, 1920 - 80);
    Rect gear = menu->SettingsButton()->gameObject().GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(gear.x, 0);
    EXPECT_LE(gear.y + gear.height, 1920 - 80);

    menu->HideCoins();
    // One frame short of the end, at 0.48 s, part of the counter must still be in view; the next
    // frame takes it out.
    Seconds(0.5f - kFrame);
    EXPECT_LT(counter.ScreenRect().x, 1080) << "still leaving";
    frames.Step();
    EXPECT_GE(counter.ScreenRect().x, 1080);

    menu->ShowCoins();
    Seconds(0.3f - kFrame);
    // Still more than a pixel from its resting place one frame before the end, so the slide really
    // lasts the full 0.3 s.
    EXPECT_GT(std::abs(counter.ScreenRect().x - shown.x), 1) << "still coming in";
    frames.Step();
    EXPECT_FLOAT_EQ(counter.ScreenRect().x, shown.x);

    // Hidden at 0 s, shown at 0.1 s, hidden again at 0.2 s. The slide-in would run until 0.4 s and
    // the last slide-out runs until 0.7 s, so a slide-in left running would compete with it for
    // 0.2 s.
    menu->HideCoins();
    Seconds(0.1f);
    menu->ShowCoins();
    Seconds(0.1f);
    menu->HideCoins();
    Seconds(0.5f);
    EXPECT_GE(counter.ScreenRect().x, 1080) << "a slide-in under way does not pull it back";
}

// Flying coins aim at the counter: the label's position and the coin drawn at its front, in screen pixels.
TEST_F(TopMenuTest, TheCoinTargetsLieOnTheShownCounter) {
    profile.SetCoinsCount(1234);
    Open();
    menu->ShowCoins();
    // The targets are read once the counter has come to rest, so they can be compared with the
    // label's final rectangle.
    Seconds(menu->AppearTime());
    Rect label = menu->CoinsLabel()->GetRectTransform()->ScreenRect();
    Vec3 centre = menu->GetCoinsPosition();
    EXPECT_NEAR(centre.x, label.x + label.width / 2, 0.5f);
    EXPECT_NEAR(centre.y, label.y + label.height / 2, 0.5f);
    Vec3 coin = menu->GetCoinIconPosition();
    // The coin has to lie right of the label's left edge and more than 40 pixels left of its
    // centre, which places it ahead of the digits.
    EXPECT_GT(coin.x, label.x);
    EXPECT_LT(coin.x, centre.x - 40) << "the coin is drawn in front of the digits";
    EXPECT_NEAR(coin.y, centre.y, label.height / 2);
}

// The installed game asks the player's consent at start through the publisher kit it is given.
TEST(InstalledTopMenu, OpensTheConsentDialogAtStartWhenConsentIsIncomplete) {
    // Declared before the world and so removed after it: the folder is still there while the game
    // shuts down.
    LoomTest::TempFolder data;
    World world;
    Pegloom::App::AdsConfig ads = LoomTest::QuickAds();
    // The status alone is set here; the rest of the consent stays as QuickAds provides it.
    ads.network.consentStatus = ConsentStatus::Applies;
    Pegloom::CompositionRoot& root =
        LoomTest::InstallGame(world, data.Path(), LoomTest::ShippedContent(), ads);
    EXPECT_TRUE(root.Get<TopMenu>().PrivacyButton()->gameObject().ActiveSelf());
    // Read straight after the installation without stepping a frame, so the dialog must have been
    // requested and logged by then.
    std::vector<std::uint8_t> bytes = data.Read("analytics.jsonl");
    std::string log(bytes.begin(), bytes.end());
    // The raw string spares escaping the quotes, and the whole log is printed if the entry is not
    // found.
    EXPECT_NE(log.find(R"({"type":"consent","prompt":0})"), std::string::npos) << log;
}

}  // namespace
