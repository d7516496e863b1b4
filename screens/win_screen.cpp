/*
 * Shows the finished piece with the coins won and pays them out as flying coins. Show stores the
 * level and the amount, fills the coin pool and switches to the piece's camera; when the camera
 * arrives, the panels slide in and the buttons start to answer. A press leads, by way of an ad
 * where one is shown, to CollectCoins, which builds one sequence of coin flights whose landings
 * raise the balance in the profile. Hide slides the panels out and reports through OnHidden.
 * Inject must come before Show, while OnCreate can do without it.
 */
#include "screens/win_screen.h"

#include <optional>

#include "screens/level_accuracy.h"
#include "services/ad_placements.h"
#include "services/animated_button.h"
#include "services/coin_text.h"
#include "services/craft_collection.h"
#include "services/craft_item_position.h"

namespace Pegloom::Screens {

namespace {

TweenPtr Eased(TweenPtr tween, Ease ease) {
    tween->SetEase(ease);
    return tween;
}

// Null both for a missing button and for one without the component, so that callers need a single
// test.
AnimatedButton* LookOf(Pegloom::Button* button) {
    return button ? button->gameObject().GetComponent<AnimatedButton>() : nullptr;
}

}  // namespace

// Parts of the layout may be null: the code below tests a panel, button or label before using it.
WinScreen::WinScreen(const Layout& layout, const WinScreenTuning& tuning)
    : _appearTime(tuning.appearTime),
      _disappearTime(tuning.disappearTime),
      _coinScale(tuning.coinScale),
      _topRectTransform(layout.topRectTransform),
      _bottomRectTransform(layout.bottomRectTransform),
      _accuracyLabel(layout.accuracyLabel),
      _levelNameLabel(layout.levelNameLabel),
      _collectRewardedCoinsButton(layout.collectRewardedCoinsButton),
      _collectCoinsButton(layout.collectCoinsButton),
      _collectRewardCoinsLabel(layout.collectRewardCoinsLabel),
      _rewardModifierLabel(layout.rewardModifierLabel),
      _collectCoinsLabel(layout.collectCoinsLabel) {}

// The services are shared with the original. The level, the coin pool, the running slide and the
// measured panel positions are left out: a copy gets its own from OnCreate and Show.
WinScreen::WinScreen(const WinScreen& o)
    : ComponentOf(o),
      IInjectable(o),
      _prefabsSettings(o._prefabsSettings),
      _cameraController(o._cameraController),
      _levelsList(o._levelsList),
      _rewardedAdWrapper(o._rewardedAdWrapper),
      _collectionsList(o._collectionsList),
      _profileProvider(o._profileProvider),
      _hapticController(o._hapticController),
      _topMenu(o._topMenu),
      _audioController(o._audioController),
      _publisherKit(o._publisherKit),
      _appearTime(o._appearTime),
      _disappearTime(o._disappearTime),
      _coinScale(o._coinScale),
      _topRectTransform(o._topRectTransform),
      _bottomRectTransform(o._bottomRectTransform),
      _accuracyLabel(o._accuracyLabel),
      _levelNameLabel(o._levelNameLabel),
      _collectRewardedCoinsButton(o._collectRewardedCoinsButton),
      _collectCoinsButton(o._collectCoinsButton),
      _collectRewardCoinsLabel(o._collectRewardCoinsLabel),
      _rewardModifierLabel(o._rewardModifierLabel),
      _collectCoinsLabel(o._collectCoinsLabel) {}

// These are the references the copy constructor took over unchanged; a new one there needs its
// line here.
void WinScreen::Remap(const CloneMap& map) {
    map.Remap(_topRectTransform);
    map.Remap(_bottomRectTransform);
    map.Remap(_accuracyLabel);
    map.Remap(_levelNameLabel);
    map.Remap(_collectRewardedCoinsButton);
    map.Remap(_collectCoinsButton);
    map.Remap(_collectRewardCoinsLabel);
    map.Remap(_rewardModifierLabel);
    map.Remap(_collectCoinsLabel);
}

void WinScreen::Inject(Container& container) {
    Inject(container.Resolve<PrefabsSettings>(), container.Resolve<CameraController>(),
           container.Resolve<Levels::LevelsList>(), container.Resolve<RewardedAdWrapper>(),
           container.Resolve<CollectionsList>(), container.Resolve<Profile::IProfileProvider>(),
           container.Resolve<HapticController>(), container.Resolve<TopMenu>(),
           container.Resolve<AudioController>(), container.Resolve<IPublisherKit>());
}

// Only addresses are kept, so the services must outlive the screen; OnDestroy still reaches for
// two of them.
void WinScreen::Inject(PrefabsSettings& prefabsSettings, CameraController& cameraController,
                       Levels::LevelsList& levelsList, RewardedAdWrapper& rewardedAdWrapper,
                       CollectionsList& collectionsList, Profile::IProfileProvider& profileProvider,
                       HapticController& hapticController, TopMenu& topMenu, AudioController& audioController,
                       IPublisherKit& publisherKit) {
    _prefabsSettings = &prefabsSettings;
    _cameraController = &cameraController;
    _levelsList = &levelsList;
    _rewardedAdWrapper = &rewardedAdWrapper;
    _collectionsList = &collectionsList;
    _profileProvider = &profileProvider;
    _hapticController = &hapticController;
    _topMenu = &topMenu;
    _audioController = &audioController;
    _publisherKit = &publisherKit;
}

void WinScreen::OnCreate() {
    // Measured before Hide moves the panels, as these are the places the slide-in returns to.
    if (_topRectTransform) _initialTopY = _topRectTransform->AnchoredPosition().y;
    if (_bottomRectTransform) _initialBottomY = _bottomRectTransform->AnchoredPosition().y;
    Hide(0);
}

// The copies waiting in the pool go with the screen; a coin still in the air stays where it is, as only
// the end of the scene takes the screen away.
void WinScreen::OnDestroy() {
    // The events would otherwise go on calling a screen that no longer exists. The tests cover a
    // screen destroyed without having been injected.
    if (_cameraController)
        _cameraController->OnCameraTransitionComplete.Unsubscribe(
            this, &WinScreen::CameraTransitionCompleteHandler);
    if (_rewardedAdWrapper) {
        _rewardedAdWrapper->OnRewardVideoLoaded.Unsubscribe(
            this, &WinScreen::RewardedAdWrapperOnOnRewardVideoLoaded);
        _rewardedAdWrapper->OnRewardVideoClosed.Unsubscribe(
            this, &WinScreen::RewardedAdWrapperOnOnRewardVideoClosed);
    }
    if (ObjectPool* pool = _coinPool.Get()) world().scene().Destroy(pool->gameObject());
}

// --- showing -------------------------------------------------------------------------------------------

void WinScreen::Show(const Levels::Config::LevelConfig& levelConfig, int coinsCount) {
    gameObject().SetActive(true);
    // The address is kept until Hide reports it, so the level must live that long.
    _levelConfig = &levelConfig;
    _winCoinsCount = coinsCount;
    // Read once per showing: the landing coins write this amount plus their share, not whatever
    // the profile holds at that moment.
    _profileCoinsCount = _profileProvider->CoinsCount();
    FillCoinPool(coinsCount * 2);

    // Subscribed before the camera is switched, so that a transition that ends at once is heard as
    // well.
    _cameraController->OnCameraTransitionComplete.Subscribe(this,
                                                            &WinScreen::CameraTransitionCompleteHandler);
    if (VirtualCamera* camera = ItemCamera()) {
        _cameraController->EnableCamera(*camera);
    } else {
        // Without its slot's camera the piece cannot be shown; the coins can still be collected.
        LogLine("win screen: no camera for " + levelConfig.LevelName() + "; the panels come at once");
        CameraTransitionCompleteHandler({}, {});
    }

    if (_levelNameLabel) _levelNameLabel->SetText(levelConfig.GetHumanReadableLevelName());
    if (_collectRewardCoinsLabel) _collectRewardCoinsLabel->SetText(CoinText(coinsCount * 2));
    if (_collectCoinsLabel) _collectCoinsLabel->SetText(CoinText(coinsCount));
    double accuracy = LevelAccuracy(levelConfig, _profileProvider->GetLevelResult(levelConfig.LevelName()));
    if (_accuracyLabel) _accuracyLabel->SetText(AccuracyText(accuracy));
}

// Null when any link is missing: the collection, the level's slot in it or the slot's camera.
// Reads _levelConfig, so Show sets that first.
VirtualCamera* WinScreen::ItemCamera() const {
    CraftCollection* collection = _collectionsList->GetCollection(_levelConfig->Collection());
    CraftItemPosition* slot = collection ? collection->GetItemPosition(_levelConfig->LevelName()) : nullptr;
    return slot ? slot->Camera() : nullptr;
}

// Enough copies for the double payout, made now rather than in the frame of the press.
void WinScreen::FillCoinPool(int coins) {
    int flying = FlyingCoinsFor(coins);
    // Room for the larger payout, so that the list need not grow while coins are being launched.
    _flyingCoins.reserve(static_cast<std::size_t>(flying));
    GameObject* prefab = _prefabsSettings ? _prefabsSettings->CoinPrefab() : nullptr;
    if (!prefab) return;
    // The pool is kept from one showing to the next and rebuilt only when it has gone or was made
    // from another prefab.
    if (!_coinPool || _coinPool->Original() != prefab) {
        if (ObjectPool* old = _coinPool.Get()) world().scene().Destroy(old->gameObject());
        _coinPool = &ObjectPool::Create(world().scene(), *prefab);
    }
    // A win of 25 coins comes in here as 50 and reserves 50 / 10 + 1 = 6 copies.
    _coinPool->Reserve(static_cast<std::size_t>(flying));
}

void WinScreen::CameraTransitionCompleteHandler(Ref<VirtualCamera>, Ref<VirtualCamera>) {
    // One arrival is enough for a showing: later camera moves must not slide the panels in again.
    _cameraController->OnCameraTransitionComplete.Unsubscribe(this,
                                                              &WinScreen::CameraTransitionCompleteHandler);
    // ShowButtons gets the slide's own sequence, so that what it appends starts when the panels
    // are in place.
    ShowButtons(*SlidePanels(_initialTopY, _initialBottomY, _appearTime, Ease::OutBack));
    AddButtonListeners();
    _topMenu->ShowCoins();
}

// With a video to watch, the double-coins button is there at once and the plain one follows a while after
// the panels; without, the plain one is there and the other waits for a video.
void WinScreen::ShowButtons(Sequence& panels) {
    Transform* doubled = _collectRewardedCoinsButton ? &_collectRewardedCoinsButton->transform() : nullptr;
    Transform* plain = _collectCoinsButton ? &_collectCoinsButton->transform() : nullptr;
    if (_rewardedAdWrapper->CanShowRewardedVideo()) {
        if (doubled) doubled->SetLocalScale(Vec3::One());
        if (!plain) return;
        // Shrunk away until its turn at the end of the sequence; its listener is added without
        // waiting for that.
        plain->SetLocalScale(Vec3::Zero());
        panels.AppendInterval(kCollectButtonDelay);
        panels.Append(Eased(world().tweens().Scale(*plain, 1, kButtonGrowTime), Ease::OutBack));
        return;
    }
    if (doubled) doubled->SetLocalScale(Vec3::Zero());
    if (plain) plain->SetLocalScale(Vec3::One());
    // Removed first, so that a second showing still without a video leaves one subscription and
    // not two.
    _rewardedAdWrapper->OnRewardVideoLoaded.Unsubscribe(this,
                                                        &WinScreen::RewardedAdWrapperOnOnRewardVideoLoaded);
    _rewardedAdWrapper->OnRewardVideoLoaded.Subscribe(this,
                                                      &WinScreen::RewardedAdWrapperOnOnRewardVideoLoaded);
}

void WinScreen::RewardedAdWrapperOnOnRewardVideoLoaded() {
    // The first video loaded is enough. The button needs nothing but its size here, as
    // AddButtonListeners has already dealt with its listener.
    _rewardedAdWrapper->OnRewardVideoLoaded.Unsubscribe(this,
                                                        &WinScreen::RewardedAdWrapperOnOnRewardVideoLoaded);
    if (Pegloom::Button* doubled = _collectRewardedCoinsButton.Get())
        world().tweens().Scale(doubled->transform(), 1, kButtonGrowTime)->SetEase(Ease::OutBack);
}

// Both panels together, the bottom one first. The latest slide has the say: one still under way would pull
// the panels the other way.
SequencePtr WinScreen::SlidePanels(float topY, float bottomY, float time, Ease ease) {
    TweenManager& tweens = world().tweens();
    SequencePtr sequence = tweens.NewSequence();
    if (RectTransform* bottom = _bottomRectTransform.Get())
        sequence->Append(Eased(TweenAnchorPosY(tweens, *bottom, bottomY, time), ease));
    if (RectTransform* top = _topRectTransform.Get())
        sequence->Join(Eased(TweenAnchorPosY(tweens, *top, topY, time), ease));
    // The slide before may be a Hide, whose end switches the screen off; it must not get there
    // after a new Show.
    if (_panels) _panels->Kill();
    _panels = sequence;
    // Returned so that the caller can append steps or set what happens at the end.
    return sequence;
}

// --- buttons -------------------------------------------------------------------------------------------

// Once each, however often the camera has arrived.
void WinScreen::AddButtonListeners() {
    RemoveButtonListeners();
    if (Pegloom::Button* doubled = _collectRewardedCoinsButton.Get())
        doubled->OnClick.Subscribe(this, &WinScreen::CollectRewardCoinsHandler);
    if (Pegloom::Button* plain = _collectCoinsButton.Get())
        plain->OnClick.Subscribe(this, &WinScreen::CollectCoinsHandler);
    for (Pegloom::Button* button : {_collectRewardedCoinsButton.Get(), _collectCoinsButton.Get()})
        if (AnimatedButton* look = LookOf(button)) look->Enable();
}

// The buttons go grey with their listeners: a press would do nothing now.
void WinScreen::RemoveButtonListeners() {
    if (Pegloom::Button* doubled = _collectRewardedCoinsButton.Get())
        doubled->OnClick.Unsubscribe(this, &WinScreen::CollectRewardCoinsHandler);
    if (Pegloom::Button* plain = _collectCoinsButton.Get())
        plain->OnClick.Unsubscribe(this, &WinScreen::CollectCoinsHandler);
    for (Pegloom::Button* button : {_collectRewardedCoinsButton.Get(), _collectCoinsButton.Get()})
        if (AnimatedButton* look = LookOf(button)) look->Disable();
}

// The place just before the list's next level: with the next level at index 5, both ad calls are
// given 4.
int WinScreen::LevelIndex() const {
    return _levelsList->GetLevelIndex(_levelsList->GetNextLevel()) - 1;
}

void WinScreen::CollectCoinsHandler() {
    // The callback may run after the screen has gone, so it goes through a Ref and looks the
    // button and label up again when it pays.
    Ref<WinScreen> self(this);
    auto pay = [self] {
        WinScreen* screen = self.Get();
        if (screen && screen->_collectCoinsButton && screen->_collectCoinsLabel)
            screen->CollectCoins(screen->_winCoinsCount, *screen->_collectCoinsButton,
                                 *screen->_collectCoinsLabel);
    };
    // When no interstitial is shown the payout starts at once, so a missing ad does not hold up
    // the coins.
    if (!_rewardedAdWrapper->TryShowInterstitial(LevelIndex(), pay, AdPlacements::kCoinsCollect)) pay();
}

// A video that cannot be started sends no close report: the subscription goes at once, so that the close
// of some later video asked for elsewhere pays nothing here. Both buttons stay live.
void WinScreen::CollectRewardCoinsHandler() {
    // Removed before it is added: however often the button is pressed, one close report pays once.
    _rewardedAdWrapper->OnRewardVideoClosed.Unsubscribe(this,
                                                        &WinScreen::RewardedAdWrapperOnOnRewardVideoClosed);
    _rewardedAdWrapper->OnRewardVideoClosed.Subscribe(this,
                                                      &WinScreen::RewardedAdWrapperOnOnRewardVideoClosed);
    if (!_rewardedAdWrapper->ShowRewardedVideo(LevelIndex(), AdPlacements::kCoinsX2Collect))
        _rewardedAdWrapper->OnRewardVideoClosed.Unsubscribe(
            this, &WinScreen::RewardedAdWrapperOnOnRewardVideoClosed);
}

void WinScreen::RewardedAdWrapperOnOnRewardVideoClosed(bool received) {
    _rewardedAdWrapper->OnRewardVideoClosed.Unsubscribe(this,
                                                        &WinScreen::RewardedAdWrapperOnOnRewardVideoClosed);
    // A video closed without its reward pays nothing and leaves both buttons answering, so the
    // player can try again or take the plain amount.
    if (received && _collectRewardedCoinsButton && _collectRewardCoinsLabel)
        CollectCoins(_winCoinsCount * 2, *_collectRewardedCoinsButton, *_collectRewardCoinsLabel);
}

// --- payout --------------------------------------------------------------------------------------------

int WinScreen::FlyingCoinsFor(int coinsCount) {
    // At ten coins to a copy, 25 gives 3, 20 gives 3, 5 gives 1 and 0 gives none. This must agree
    // with the loop in CollectCoins, as the pool is sized from it.
    return coinsCount > 0 ? coinsCount / kCoinsPerFlyingCoin + 1 : 0;
}

// The UI's world units are screen pixels: a point of it becomes a point of the scene in front of the
// camera.
Vec3 WinScreen::ScreenToCoinPoint(Vec3 screenPoint) const {
    Camera* camera = _cameraController->OutputCamera();
    // The depth goes in before the conversion, as the z of a screen point tells how far in front
    // of the camera the result lies. Without a camera the shifted screen point itself is returned.
    screenPoint.z += kCoinDepth;
    return camera ? camera->ScreenToWorldPoint(screenPoint) : screenPoint;
}

void WinScreen::CollectCoins(int coinsCount, Pegloom::Button& collectButton, Label& collectLabel) {
    // First of all the buttons stop answering, so that a second press cannot start another payout
    // beside this one.
    RemoveButtonListeners();
    // Both ends of the flight are worked out once, before the first launch, and shared by the
    // coins of this payout.
    Vec3 from = ScreenToCoinPoint(collectButton.transform().Position());
    Vec3 to = ScreenToCoinPoint(_topMenu->GetCoinsPosition());

    SequencePtr payout = world().tweens().NewSequence();
    _publisherKit->LevelComplete(_levelConfig->LevelName(), std::nullopt);
    Ref<WinScreen> self(this);
    payout->OnComplete([self] {
        if (WinScreen* screen = self.Get()) screen->PayoutCompleteHandler();
    });

    // Kept for CoinLeftHandler, which runs later and has to know which of the two labels counts
    // down.
    _payingLabel = collectLabel;
    // The callbacks find their coin by its index in this list, so a payout starts again from index
    // 0.
    _flyingCoins.clear();
    // A coin for every ten coins paid, and a last one for the rest (the only one below ten).
    int order = 0;
    for (int i = 0; i < coinsCount; ++i) {
        // Near the end the loop jumps to the full amount, which launches the last coin and ends
        // it. For 25 the steps are 0, 10 and, from i = 16, 25; for 20 they are 0, 10 and 20; for 5
        // the jump comes at once and the only step is 5.
        if (i > coinsCount - kCoinsPerFlyingCoin) i = coinsCount;
        if (i != coinsCount && i % kCoinsPerFlyingCoin != 0) continue;
        LaunchCoin(*payout, order++, i, coinsCount, from, to);
    }
    // Holds the end back a little after the last landing. With nothing to pay, this pause is the
    // whole payout, and it still completes.
    payout->AppendInterval(kPayoutTail);
}

// The coin waits invisible at the button until its turn: it pops up as the label punches and counts down,
// shrinks, and flies to the counter spinning; it lands once its spins are over.
void WinScreen::LaunchCoin(Sequence& payout, int order, int step, int coinsCount, Vec3 from, Vec3 to) {
    // Without a pool there is no copy to show, but the flight is built all the same: the label,
    // the sound and the balance depend on it.
    GameObject* coin = _coinPool ? _coinPool->Take(from, Quat::Identity()) : nullptr;
    if (coin) coin->transform().SetLocalScale(Vec3::Zero());
    auto index = static_cast<int>(_flyingCoins.size());
    // With 25 coins won and a balance of 100, steps 0, 10 and 25 store 25, 15 and 0 for the label
    // and 100, 110 and 125 for the profile.
    _flyingCoins.push_back({coin, coinsCount - step, _profileCoinsCount + step});

    TweenManager& tweens = world().tweens();
    Ref<WinScreen> self(this);
    SequencePtr flight = tweens.NewSequence();
    TweenPtr labelPunch = tweens.PunchScale(
        _payingLabel->transform(), Vec3{kLabelPunch, kLabelPunch, kLabelPunch}, kLabelPunchTime, 1, 1);
    // The label changes when its punch ends. The index is captured rather than the entry's
    // address, which could change as the list grows.
    labelPunch->OnComplete([self, index] {
        if (WinScreen* screen = self.Get()) screen->CoinLeftHandler(index);
    });
    flight->Insert(0, labelPunch);
    if (coin) {
        Transform& t = coin->transform();
        flight->Insert(0, Eased(tweens.Scale(t, kCoinPopScale * _coinScale, kCoinScaleTime), Ease::OutBack));
        // Starts as the pop ends, taking the coin from its pop size to its flight size.
        flight->Insert(kCoinScaleTime,
                       Eased(tweens.Scale(t, kCoinFlightScale * _coinScale, kCoinScaleTime), Ease::OutBack));
        TweenPtr spin = tweens.RotateAround(t, Vec3::Up(), 360, kCoinSpinTime);
        // One full turn repeated; the turns together make up the time the coin is given below.
        spin->SetLoops(kCoinSpins, LoopType::Restart);
        flight->Insert(0, spin);
        // Runs from the start beside the scaling and the spin, as all three are inserted into the
        // same flight and not appended.
        flight->Insert(0, tweens.Move(t, to, kCoinMoveTime));
    }
    // The coin's own time is its spins, with or without a coin to show them.
    flight->AppendInterval(kCoinTime - flight->Duration());
    flight->OnComplete([self, index] {
        if (WinScreen* screen = self.Get()) screen->CoinLandedHandler(index);
    });
    // Starts are staggered by a fixed interval, so flights may overlap: the third coin, order 2,
    // leaves at twice the interval.
    payout.Insert(static_cast<float>(order) * kCoinInterval, flight);
}

void WinScreen::CoinLeftHandler(int index) {
    Label* label = _payingLabel.Get();
    if (!label) return;
    // Written into a member string, which is used again for the next coin.
    WriteCoinText(_coinText, _flyingCoins[static_cast<std::size_t>(index)].remaining);
    label->SetText(_coinText);
}

void WinScreen::CoinLandedHandler(int index) {
    FlyingCoin& landed = _flyingCoins[static_cast<std::size_t>(index)];
    _audioController->PlayCoin();
    _hapticController->Haptic(HapticKind::MediumImpact);
    if (GameObject* coin = landed.coin.Get()) ObjectPool::Release(_coinPool.Get(), *coin);
    // The copy is back with the pool and may be taken again, so this entry lets go of it.
    landed.coin.Reset();
    // A total and not an increment: the last coin's target is the old balance plus the whole
    // payout, so the rest below ten is not lost.
    _profileProvider->SetCoinsCount(landed.target);
}

// Reached after the closing pause, when the landings have written the full amount to the profile.
void WinScreen::PayoutCompleteHandler() {
    if (OnRewardCollected.HasListeners()) OnRewardCollected.Raise();
    _profileProvider->SetCanBuyDecorForReward(true);
}

// --- hiding --------------------------------------------------------------------------------------------

void WinScreen::Hide(float time) {
    RemoveButtonListeners();
    // Tested because OnCreate hides the screen and may do so before the services are injected. A
    // video loaded from now on must not grow a button on a closed screen.
    if (_rewardedAdWrapper)
        _rewardedAdWrapper->OnRewardVideoLoaded.Unsubscribe(
            this, &WinScreen::RewardedAdWrapperOnOnRewardVideoLoaded);
    RectTransform* top = _topRectTransform.Get();
    RectTransform* bottom = _bottomRectTransform.Get();
    SequencePtr sequence =
        SlidePanels(top ? top->Height() : 0, bottom ? -bottom->Height() : 0, time, Ease::InBack);
    Ref<WinScreen> self(this);
    // A hide in no time is the tucking away in OnCreate, where there is no level to report yet.
    bool report = time > 0;
    sequence->OnComplete([self, report] {
        WinScreen* screen = self.Get();
        if (!screen) return;
        screen->gameObject().SetActive(false);
        // Both buttons are left at size zero, so neither shows in the next opening until
        // ShowButtons has chosen between them.
        screen->SetButtonsScale(0);
        // Raised last, so that a listener finds the screen already switched off.
        if (report && screen->OnHidden.HasListeners()) screen->OnHidden.Raise(screen->_levelConfig);
    });
    // Carried to its end before returning, so that a new screen starts out hidden.
    if (!report) sequence->Complete();
}

void WinScreen::SetButtonsScale(float scale) {
    for (Pegloom::Button* button : {_collectRewardedCoinsButton.Get(), _collectCoinsButton.Get()})
        if (button) button->transform().SetLocalScale(Vec3::One() * scale);
}

}  // namespace Pegloom::Screens
