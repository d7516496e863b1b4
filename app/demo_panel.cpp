/*
 * Builds the demo panel's card and runs its payouts, with or without adverts. Build sets up the
 * canvas and the safe area, then the card, then the consent button that hangs on the card. A click
 * on either button sets `_waiting`, which blocks further clicks until Pay clears it or the video
 * fails to start. OnUpdate derives the x2 button's state from that flag and from whether a video
 * is ready.
 */
#include "app/demo_panel.h"

#include "ads/ads_wrapper.h"
#include "engine/loop/world.h"
#include "scene/ui_parts.h"
#include "scene/ui_setup.h"
#include "services/ad_placements.h"
#include "services/animated_button.h"
#include "services/canvas_helper.h"
#include "services/coin_text.h"
#include "services/rewarded_ad_wrapper.h"
#include "services/ui_icons.h"

namespace Pegloom::App {

namespace {
const Color kInk = Color::Hex(0x6b4226);
}  // namespace

DemoPanel& DemoPanel::Build(Loom::World& world, RewardedAdWrapper* ads, IPublisherKit* kit) {
    // This comes before BuildCard, which dereferences the UI system's sprite atlas.
    PrepareUi(world);
    GameObject& root = world.scene().CreateObject("Demo Panel");
    root.AddComponent<Canvas>().SetSortOrder(10);
    // BuildCard looks this child up by name and uses the result at once, so the object must exist
    // under exactly this name before the card is built.
    RectTransform::Create(world.scene(), "SafeArea", &root.transform());
    root.AddComponent<CanvasHelper>();
    DemoPanel& panel = root.AddComponent<DemoPanel>();
    // The component is created without arguments, so its services are set here, before
    // BuildPrivacyButton reads `_kit`.
    panel._ads = ads;
    panel._kit = kit;
    panel.BuildCard(world);
    if (kit) {
        panel.BuildPrivacyButton();
        AdsWrapper::WaitForBannerReadyAndShow();
    }
    return panel;
}

void DemoPanel::BuildPrivacyButton() {
    // Where consent rules do not apply, no button is made and PrivacyButton() returns null.
    if (_kit->GetConsentStatus() != ConsentStatus::Applies) return;
    UiSystem& ui = UiSystem::Of(world());
    const Vec2 corner{1, 1};
    RectTransform& rt = MakeRect(world().scene(), "Privacy", _card->transform(), corner, corner, corner,
                                 {-28, -28}, {112, 112});
    SlicedImage(rt, *ui.Sprites(), UiIcons::kPanel, Color::Hex(0x4aa3df)).SetPixelsPerUnitMultiplier(1.6f);
    IconImage(MakeRect(world().scene(), "Icon", rt.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                       {0, 0}, {80, 80}),
              *ui.Sprites(), UiIcons::kPrivacy);
    _privacy = &rt.gameObject().AddComponent<Button>();
    _privacy->OnClick.Subscribe([this] { OpenConsent(2); });
    // One missing piece is enough to open the dialog at start: an unfinished flow, or refused
    // advert or analytics consent.
    if (!_kit->IsConsentFlowCompleted() || !_kit->IsAdConsentGranted() || !_kit->IsAnalyticsConsentGranted())
        OpenConsent(0);
}

void DemoPanel::OpenConsent(int prompt) {
    _kit->ShowConsentScreen();
    _kit->ShowConsentPrompt(prompt);
}

void DemoPanel::BuildCard(Loom::World& world) {
    Scene& scene = world.scene();
    UiSystem& ui = UiSystem::Of(world);
    const SpriteAtlas& atlas = *ui.Sprites();
    Transform& safeArea = *transform().Find("SafeArea");
    const Vec2 top{0.5f, 1};

    // The shadow has the card's size but sits 12 units lower (-52 against -40). It is created
    // first so that it lies behind the card, and it ignores raycasts so that it takes no clicks.
    RectTransform& shadow = MakeRect(scene, "Shadow", safeArea, top, top, top, {0, -52}, {1000, 540});
    SlicedImage(shadow, atlas, UiIcons::kPanel, Color(0.35f, 0.22f, 0.1f, 0.25f)).SetRaycastTarget(false);
    _card = &MakeRect(scene, "Card", safeArea, top, top, top, {0, -40}, {1000, 540});
    SlicedImage(*_card, atlas, UiIcons::kPanel, Color::Hex(0xfffaf0));

    BoldLabel(MakeRect(scene, "Title", _card->transform(), {0, 1}, {1, 1}, top, {0, -36}, {0, 96}), ui,
              "Well done!", 72, kInk);
    RectTransform& coins =
        MakeRect(scene, "Coins", _card->transform(), {0, 1}, {1, 1}, top, {0, -140}, {0, 140});
    _coinLabel = &BoldLabel(coins, ui, CoinText(_coins), 110, kInk);

    // The buttons are 440 wide and centred at -235 and 235, which leaves 30 units between them and
    // 45 to each edge of the 1000 wide card.
    _collect = &MakeButton(*_card, "Collect", -235, nullptr);
    _collect->OnClick.Subscribe(this, &DemoPanel::CollectClickHandler);
    Button& doubled = MakeButton(*_card, "x2", 235, UiIcons::kVideo);
    doubled.OnClick.Subscribe(this, &DemoPanel::DoubleClickHandler);
    _double = &doubled.gameObject().AddComponent<AnimatedButton>();  // starts disabled and grey
}

Button& DemoPanel::MakeButton(RectTransform& parent, const std::string& text, float x, const char* icon) {
    Scene& scene = world().scene();
    UiSystem& ui = UiSystem::Of(world());
    RectTransform& rt =
        MakeRect(scene, text, parent.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, 44}, {440, 150});
    SlicedImage(rt, *ui.Sprites(), UiIcons::kBackgroundShiny, Color::White());
    Button& button = rt.gameObject().AddComponent<Button>();
    // With an icon the caption moves 40 units to the right, making room for the mark at the left
    // edge.
    RectTransform& caption = MakeRect(scene, "Caption", rt.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                      {icon ? 40.0f : 0.0f, 6}, {0, -20});
    BoldLabel(caption, ui, text, 64, Color::White());
    if (icon)
        IconImage(
            MakeRect(scene, "Mark", rt.transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {120, 6}, {96, 96}),
            *ui.Sprites(), icon);
    return button;
}

void DemoPanel::OnUpdate() {
    // The state is worked out anew on each update, so x2 turns grey as soon as a click starts
    // waiting and comes back without any event once a video is ready.
    AnimatedButton* doubled = _double.Get();
    if (!doubled) return;
    if (_ads && !_waiting && _ads->CanShowRewardedVideo())
        doubled->Enable();
    else
        doubled->Disable();
}

void DemoPanel::CollectClickHandler() {
    if (_waiting) return;
    _waiting = true;
    // The advert may end after the panel is gone. The callback therefore holds a Ref and does
    // nothing when that no longer resolves.
    Ref<DemoPanel> self = this;
    auto pay = [self] {
        if (DemoPanel* panel = self.Get()) panel->Pay(kPayout);
    };
    if (!_ads || !_ads->TryShowInterstitial(kLevel, pay, AdPlacements::kCoinsCollect)) pay();
}

void DemoPanel::DoubleClickHandler() {
    if (_waiting || !_ads) return;
    _waiting = true;
    // Subscribing comes before showing, so a close reported during the call itself is still heard.
    // If the video does not start, both the subscription and the flag are undone.
    _ads->OnRewardVideoClosed.Subscribe(this, &DemoPanel::RewardVideoClosedHandler);
    if (_ads->ShowRewardedVideo(kLevel, AdPlacements::kCoinsX2Collect)) return;
    _ads->OnRewardVideoClosed.Unsubscribe(this, &DemoPanel::RewardVideoClosedHandler);
    _waiting = false;
}

void DemoPanel::RewardVideoClosedHandler(bool rewarded) {
    // Each click subscribes again, so the handler must remove itself first; a leftover
    // subscription would pay the next video twice.
    _ads->OnRewardVideoClosed.Unsubscribe(this, &DemoPanel::RewardVideoClosedHandler);
    Pay(rewarded ? kPayout * 2 : 0);
}

void DemoPanel::Pay(int amount) {
    // The flag is cleared before the zero check, so a video closed without a reward frees the
    // buttons too. With a reward, 150 coins become 170.
    _waiting = false;
    if (amount == 0) return;
    _coins += amount;
    _coinLabel->SetText(CoinText(_coins));
}

}  // namespace Pegloom::App
