/*
 * Start-up comes in two halves: OnCreate wires the buttons and hides what starts hidden, and
 * Inject connects the profile and the consent kit. After that, taps change the profile or toggle
 * the fold-out, and coin notices from the profile drive the label. The fold-out is guarded by the
 * settings button itself, which stays disabled while a fold runs, and by one timer routine that
 * folds it in. Slides and punches of the coin counter each keep their latest tween, so a new one
 * can end the one before it.
 */
#include "services/top_menu.h"

#include "services/coin_text.h"

namespace Pegloom {

TopMenu::TopMenu(const Layout& layout)
    : _settingsButton(layout.settingsButton),
      _soundRectTransform(layout.soundRectTransform),
      _vibroRectTransform(layout.vibroRectTransform),
      _privacyRectTransform(layout.privacyRectTransform),
      _soundButton(layout.soundButton),
      _vibroButton(layout.vibroButton),
      _privacyButton(layout.privacyButton),
      _soundImage(layout.soundImage),
      _vibroImage(layout.vibroImage),
      _coinsRectTransform(layout.coinsRectTransform),
      _coinsLabel(layout.coinsLabel),
      _settingOffColor(layout.settingOffColor) {}

// The services, coin subscription, timer handle, running tweens and shown state are left at their
// defaults. With a copied token or handle, the copy could end the original's subscription or stop
// its timer.
TopMenu::TopMenu(const TopMenu& o)
    : ComponentOf(o),
      IInjectable(o),
      _appearTime(o._appearTime),
      _disappearTime(o._disappearTime),
      _settingsButton(o._settingsButton),
      _soundRectTransform(o._soundRectTransform),
      _vibroRectTransform(o._vibroRectTransform),
      _privacyRectTransform(o._privacyRectTransform),
      _soundButton(o._soundButton),
      _vibroButton(o._vibroButton),
      _privacyButton(o._privacyButton),
      _soundImage(o._soundImage),
      _vibroImage(o._vibroImage),
      _coinsRectTransform(o._coinsRectTransform),
      _coinsLabel(o._coinsLabel),
      _settingOffColor(o._settingOffColor) {}

void TopMenu::Remap(const CloneMap& map) {
    map.Remap(_settingsButton);
    map.Remap(_soundRectTransform);
    map.Remap(_vibroRectTransform);
    map.Remap(_privacyRectTransform);
    map.Remap(_soundButton);
    map.Remap(_vibroButton);
    map.Remap(_privacyButton);
    map.Remap(_soundImage);
    map.Remap(_vibroImage);
    map.Remap(_coinsRectTransform);
    map.Remap(_coinsLabel);
}

// What needs no service; the rest of the start-up comes with the injection, whichever runs first.
void TopMenu::OnCreate() {
    // Must be read before HideCoins below moves the panel: this is the position ShowCoins slides
    // back to.
    if (_coinsRectTransform) _initialCoinsX = _coinsRectTransform->AnchoredPosition().x;
    if (_settingsButton) _settingsButton->OnClick.Subscribe(this, &TopMenu::ToggleSettingsHandler);
    if (_soundButton) _soundButton->OnClick.Subscribe(this, &TopMenu::ToggleSoundHandler);
    if (_vibroButton) _vibroButton->OnClick.Subscribe(this, &TopMenu::ToggleVibroHandler);
    if (_privacyButton) _privacyButton->OnClick.Subscribe(this, &TopMenu::PrivacyHandler);
    HideCoins(0);
    // The privacy frame keeps its authored scale until the first fold-in.
    if (_soundRectTransform) _soundRectTransform->transform().SetLocalScale(Vec3::Zero());
    if (_vibroRectTransform) _vibroRectTransform->transform().SetLocalScale(Vec3::Zero());
}

void TopMenu::OnDestroy() {
    // The profile holds the subscription, so it has to be taken back when the menu goes.
    UnsubscribeProfile();
}

void TopMenu::Inject(Container& container) {
    Inject(container.Resolve<Profile::IProfileProvider>(), container.Resolve<IPublisherKit>());
}

void TopMenu::Inject(Profile::IProfileProvider& profileProvider, IPublisherKit& publisherKit) {
    // A repeated injection must leave the old profile while the pointer to it is still held;
    // otherwise the menu would follow both.
    UnsubscribeProfile();
    _profileProvider = &profileProvider;
    _publisherKit = &publisherKit;
    // The callback holds a reference it can test instead of a bare this, so a notice arriving
    // after the menu is gone does nothing.
    Ref<TopMenu> self(this);
    _coinsToken = profileProvider.SubscribeCoinsChanged([self](int value) {
        if (TopMenu* menu = self.Get()) menu->CoinsChangedHandler(value);
    });
    // Written directly, not through CoinsChangedHandler, so the starting amount appears without a
    // punch.
    if (_coinsLabel) _coinsLabel->SetText(CoinText(profileProvider.CoinsCount()));
    UpdateVibroButton();
    UpdateSoundButton();

    bool applies = publisherKit.GetConsentStatus() == ConsentStatus::Applies;
    if (_privacyButton) _privacyButton->gameObject().SetActive(applies);
    // Finishing the flow is not enough: a player who lacks either the ad or the analytics consent
    // is asked again at each injection.
    if (applies && (!publisherKit.IsConsentFlowCompleted() || !publisherKit.IsAdConsentGranted() ||
                    !publisherKit.IsAnalyticsConsentGranted()))
        OpenConsent(kStartConsentPrompt);
}

void TopMenu::UnsubscribeProfile() {
    if (_profileProvider && _coinsToken) _profileProvider->UnsubscribeCoinsChanged(_coinsToken);
    // An empty token makes a second call do nothing, as when OnDestroy follows an earlier
    // unsubscription.
    _coinsToken = {};
}

// --- settings ------------------------------------------------------------------------------------------

void TopMenu::ToggleSettingsHandler() {
    if (!_settingsButton || !_settingsButton->Interactable()) return;  // a fold is still running
    // A timer left running after a manual fold-in would call this handler again and open the
    // settings.
    StopHideCoroutine();
    // Disabled until the fold's completion callback enables it again, so two folds cannot pull the
    // frames in opposite directions.
    _settingsButton->SetInteractable(false);
    _settingsShown = !_settingsShown;
    if (_settingsShown) {
        ScaleSettings(1, Ease::OutBack);
        _hideCoroutine = StartRoutine(HideSettingsCoroutine());
    } else {
        // Folding in takes the appear time too.
        ScaleSettings(0, Ease::InBack);
    }
}

void TopMenu::ScaleSettings(float to, Ease ease) {
    TweenManager& tweens = world().tweens();
    SequencePtr fold = tweens.NewSequence();
    // The first frame present is appended and the others join it, so all scale together and the
    // fold lasts one appear time. A flag is used because any frame may be missing, the sound frame
    // included.
    bool first = true;
    for (RectTransform* frame :
         {_soundRectTransform.Get(), _vibroRectTransform.Get(), _privacyRectTransform.Get()}) {
        if (!frame) continue;
        TweenPtr scale = tweens.Scale(frame->transform(), to, _appearTime);
        scale->SetEase(ease);
        if (first)
            fold->Append(scale);
        else
            fold->Join(scale);
        first = false;
    }
    // The callback captures only the button, so it does not depend on the menu still existing when
    // the fold ends.
    Ref<Pegloom::Button> button = _settingsButton;
    fold->OnComplete([button] {
        if (button) button->SetInteractable(true);
    });
}

Routine TopMenu::HideSettingsCoroutine() {
    co_await WaitSeconds(kAutoFoldSeconds);
    // Cleared before the toggle, which stops any routine the handle names; here that would be this
    // routine itself, still running.
    _hideCoroutine = {};
    ToggleSettingsHandler();
}

bool TopMenu::AutoFoldPending() const {
    // The handle alone may name a routine that has already ended, so the frame loop is asked too.
    return _hideCoroutine && world().routines().IsRunning(_hideCoroutine);
}

void TopMenu::StopHideCoroutine() {
    if (_hideCoroutine) StopRoutine(_hideCoroutine);
    _hideCoroutine = {};
}

void TopMenu::RestartHideCoroutine() {
    // Each sound or vibration tap starts the wait afresh: a tap 3 seconds after opening moves the
    // fold-in from 5 to 8 seconds.
    StopHideCoroutine();
    _hideCoroutine = StartRoutine(HideSettingsCoroutine());
}

void TopMenu::ToggleSoundHandler() {
    if (!_profileProvider) return;
    _profileProvider->SetSoundOn(!_profileProvider->SoundOn());
    // The icon is drawn from what the profile now reports, not from the value just requested.
    UpdateSoundButton();
    RestartHideCoroutine();
}

void TopMenu::ToggleVibroHandler() {
    if (!_profileProvider) return;
    _profileProvider->SetVibroOn(!_profileProvider->VibroOn());
    UpdateVibroButton();
    RestartHideCoroutine();
}

void TopMenu::PrivacyHandler() {
    OpenConsent(kPrivacyConsentPrompt);
}

void TopMenu::OpenConsent(int prompt) {
    if (!_publisherKit) return;
    _publisherKit->ShowConsentScreen();
    _publisherKit->ShowConsentPrompt(prompt);
}

void TopMenu::UpdateSoundButton() {
    if (_profileProvider) UpdateSwitchIcon(_soundImage.Get(), _profileProvider->SoundOn());
}

void TopMenu::UpdateVibroButton() {
    if (_profileProvider) UpdateSwitchIcon(_vibroImage.Get(), _profileProvider->VibroOn());
}

void TopMenu::UpdateSwitchIcon(Image* icon, bool on) const {
    if (icon) icon->SetColor(on ? Color::White() : _settingOffColor);
}

// --- coin counter --------------------------------------------------------------------------------------

void TopMenu::ShowCoins() {
    SlideCoins(_initialCoinsX, _appearTime, Ease::OutBack);
}

void TopMenu::HideCoins(float time) {
    // The target is an anchored x equal to the panel's width: a panel 240 wide slides to x = 240.
    if (_coinsRectTransform) SlideCoins(_coinsRectTransform->Width(), time, Ease::InBack);
}

void TopMenu::SlideCoins(float x, float time, Ease ease) {
    if (!_coinsRectTransform) return;
    // The latest call has the say: a slide still under way would pull the other way.
    if (_coinsSlide) _coinsSlide->Kill();
    _coinsSlide = TweenAnchorPosX(world().tweens(), *_coinsRectTransform, x, time);
    _coinsSlide->SetEase(ease);
    // With no duration the panel must be in place at once, without waiting for the tween manager's
    // next update; OnCreate relies on this to start hidden.
    if (time <= 0) _coinsSlide->Complete();
}

void TopMenu::CoinsChangedHandler(int value) {
    if (!_coinsLabel) return;
    // A punch swings about the scale it starts from: one still under way is finished first, so that a run
    // of coins arriving one by one always comes back to the label's own size.
    if (_coinsPunch) _coinsPunch->Complete();
    _coinsPunch =
        world().tweens().PunchScale(_coinsLabel->transform(), Vec3{kPunch, kPunch, kPunch}, kPunchTime, 1, 1);
    WriteCoinText(_coinsText, value);
    _coinsLabel->SetText(_coinsText);
}

Vec3 TopMenu::GetCoinsPosition() const {
    return _coinsLabel ? _coinsLabel->transform().Position() : Vec3::Zero();
}

Vec3 TopMenu::GetCoinIconPosition() const {
    Label* label = _coinsLabel.Get();
    if (!label) return Vec3::Zero();
    // The first item with a sprite is taken as the coin, because the coin text puts its icon tag
    // before the digits.
    for (const auto& item : label->Layout().Items()) {
        if (!item.sprite) continue;
        // Item boxes are in the label's own space: a box at (4, -10) sized 20 x 20 has its centre
        // at (14, 0), which is then turned into a world position.
        Vec3 centre{item.box.x + item.box.width * 0.5f, item.box.y + item.box.height * 0.5f, 0};
        return label->transform().TransformPoint(centre);
    }
    return label->transform().Position();
}

}  // namespace Pegloom
