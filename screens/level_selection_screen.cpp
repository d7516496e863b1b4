#include "screens/level_selection_screen.h"

#include "platform/frame_loop.h"
#include "services/craft_collection.h"

namespace Pegloom::Screens {

namespace {

TweenPtr Eased(TweenPtr tween, Ease ease) {
    tween->SetEase(ease);
    return tween;
}

}  // namespace

LevelSelectionScreen::LevelSelectionScreen(const Authored& authored)
    : _bottomRectTransform(authored.bottomRectTransform),
      _leftRectTransform(authored.leftRectTransform),
      _rightRectTransform(authored.rightRectTransform),
      _leftButton(authored.leftButton),
      _rightButton(authored.rightButton),
      _startButton(authored.startButton),
      _buyDecorButton(authored.buyDecorButton) {}

// A copy is authored like the original and has shown nothing.
LevelSelectionScreen::LevelSelectionScreen(const LevelSelectionScreen& o)
    : ComponentOf(o),
      IInjectable(o),
      _rewardedAdWrapper(o._rewardedAdWrapper),
      _profileProvider(o._profileProvider),
      _cameraController(o._cameraController),
      _collectionsList(o._collectionsList),
      _decorSettings(o._decorSettings),
      _appearTime(o._appearTime),
      _disappearTime(o._disappearTime),
      _bottomRectTransform(o._bottomRectTransform),
      _leftRectTransform(o._leftRectTransform),
      _rightRectTransform(o._rightRectTransform),
      _leftButton(o._leftButton),
      _rightButton(o._rightButton),
      _startButton(o._startButton),
      _buyDecorButton(o._buyDecorButton) {}

void LevelSelectionScreen::Inject(Container& container) {
    Inject(container.Resolve<RewardedAdWrapper>(), container.Resolve<Profile::IProfileProvider>(),
           container.Resolve<CameraController>(), container.Resolve<CollectionsList>(),
           container.Resolve<DecorSettings>());
}

void LevelSelectionScreen::Inject(RewardedAdWrapper& rewardedAdWrapper,
                                  Profile::IProfileProvider& profileProvider,
                                  CameraController& cameraController, CollectionsList& collectionsList,
                                  DecorSettings& decorSettings) {
    _rewardedAdWrapper = &rewardedAdWrapper;
    _profileProvider = &profileProvider;
    _cameraController = &cameraController;
    _collectionsList = &collectionsList;
    _decorSettings = &decorSettings;
}

void LevelSelectionScreen::Remap(const CloneMap& map) {
    map.Remap(_bottomRectTransform);
    map.Remap(_leftRectTransform);
    map.Remap(_rightRectTransform);
    map.Remap(_leftButton);
    map.Remap(_rightButton);
    map.Remap(_startButton);
    map.Remap(_buyDecorButton);
}

// The panels as authored are where they stand when shown.
void LevelSelectionScreen::OnCreate() {
    if (_bottomRectTransform) _initialBottomY = _bottomRectTransform->AnchoredPosition().y;
    if (_leftRectTransform) _initialLeftX = _leftRectTransform->AnchoredPosition().x;
    if (_rightRectTransform) _initialRightX = _rightRectTransform->AnchoredPosition().x;
    Hide(0);
}

void LevelSelectionScreen::Show(const Levels::Config::LevelConfig& currentLevel) {
    Show(&currentLevel);
}

void LevelSelectionScreen::Show(const Levels::Config::LevelConfig* currentLevel) {
    _currentLevel = currentLevel;
    // Chosen again when the camera arrives: the item offered last time may be owned by now, and a press
    // before then must not buy it again.
    _nextDecor = nullptr;
    // With no level left to play, the collections can still be looked at and decor bought.
    if (_startButton) _startButton->gameObject().SetActive(currentLevel != nullptr);
    // A slide-out still under way would switch the screen off when it ends.
    if (_panels) _panels->Kill();
    _slidingIn = false;
    gameObject().SetActive(true);
    // Shown again without a hide in between, it still listens once.
    ListenToClicks(false);
    ListenToClicks(true);
    _cameraController->OnCameraTransitionComplete.Unsubscribe(
        this, &LevelSelectionScreen::OnCameraTransitionComplete);
    _cameraController->OnCameraTransitionComplete.Subscribe(
        this, &LevelSelectionScreen::OnCameraTransitionComplete);
    ShowCollection(currentLevel ? _collectionsList->GetCollectionIndex(currentLevel->Collection()) : 0);
}

void LevelSelectionScreen::Hide() {
    Hide(_disappearTime);
    ListenToClicks(false);
    // Hidden before the camera arrived: a later arrival must not slide the panels in.
    if (_cameraController)
        _cameraController->OnCameraTransitionComplete.Unsubscribe(
            this, &LevelSelectionScreen::OnCameraTransitionComplete);
}

void LevelSelectionScreen::ListenToClicks(bool listen) {
    auto toggle = [this, listen](Pegloom::Button* button, void (LevelSelectionScreen::*handler)()) {
        if (!button) return;
        if (listen)
            button->OnClick.Subscribe(this, handler);
        else
            button->OnClick.Unsubscribe(this, handler);
    };
    toggle(_leftButton ? _leftButton->Button() : nullptr, &LevelSelectionScreen::ScrollLeftHandler);
    toggle(_rightButton ? _rightButton->Button() : nullptr, &LevelSelectionScreen::ScrollRightHandler);
    toggle(_buyDecorButton ? _buyDecorButton->Button() : nullptr, &LevelSelectionScreen::BuyNextDecorHandler);
    toggle(_startButton.Get(), &LevelSelectionScreen::StartHandler);
}

void LevelSelectionScreen::Hide(float time) {
    _slidingIn = false;
    float bottomY = _bottomRectTransform ? -_bottomRectTransform->Height() : 0;
    float leftX = _leftRectTransform ? -_leftRectTransform->Width() : 0;
    float rightX = _rightRectTransform ? _rightRectTransform->Width() : 0;
    MovePanels(bottomY, leftX, rightX, time, Ease::InBack);
    Ref<GameObject> screen(gameObject());
    _panels->OnComplete([screen] {
        if (screen) screen->SetActive(false);
    });
    if (time <= 0) _panels->Complete();
}

void LevelSelectionScreen::MovePanels(float bottomY, float leftX, float rightX, float time, Ease ease) {
    if (_panels) _panels->Kill();
    TweenManager& tweens = world().tweens();
    _panels = tweens.NewSequence();
    if (_bottomRectTransform)
        _panels->Join(Eased(TweenAnchorPosY(tweens, *_bottomRectTransform, bottomY, time), ease));
    if (_leftRectTransform)
        _panels->Join(Eased(TweenAnchorPosX(tweens, *_leftRectTransform, leftX, time), ease));
    if (_rightRectTransform)
        _panels->Join(Eased(TweenAnchorPosX(tweens, *_rightRectTransform, rightX, time), ease));
}

// Once per Show: the camera moves of scrolling are not waited for.
void LevelSelectionScreen::OnCameraTransitionComplete(Ref<VirtualCamera>, Ref<VirtualCamera>) {
    _cameraController->OnCameraTransitionComplete.Unsubscribe(
        this, &LevelSelectionScreen::OnCameraTransitionComplete);
    SelectNextDecorName();
    MovePanels(_initialBottomY, _initialLeftX, _initialRightX, _appearTime, Ease::OutBack);
    _slidingIn = true;
    OfferDecor();
}

// The first item of the catalogue the player does not own, whatever its collection or price.
void LevelSelectionScreen::SelectNextDecorName() {
    _nextDecor = nullptr;
    for (const DecorItemConfig& item : _decorSettings->DecorItemConfigs())
        if (!_profileProvider->HasDecor(item.DecorName())) {
            _nextDecor = &item;
            return;
        }
}

// Decided once per Show: the button does not follow later changes of the coins or of the video's
// readiness.
void LevelSelectionScreen::OfferDecor() {
    BuyDecorButton* button = _buyDecorButton.Get();
    if (!button) return;
    // With every item owned there is nothing to name, so there is no button.
    button->gameObject().SetActive(_nextDecor != nullptr);
    if (!_nextDecor) return;
    button->SetPrice(_nextDecor->Price());
    if (_profileProvider->CoinsCount() >= _nextDecor->Price()) {
        button->Enable();
    } else if (_profileProvider->CanBuyDecorForReward() && _rewardedAdWrapper->CanShowRewardedVideo()) {
        button->Enable();
        button->SetPrice(BuyDecorButton::kFree);
    } else {
        button->Disable();
    }
}

void LevelSelectionScreen::ShowCollection(int index) {
    _activeCollectionIndex = index;
    if (CraftCollection* collection = _collectionsList->GetCollection(index))
        if (VirtualCamera* camera = collection->MainCollectionCamera())
            _cameraController->EnableCamera(*camera);
    UpdateButtons();
}

void LevelSelectionScreen::UpdateButtons() {
    const int count = _collectionsList->CollectionsCount();
    if (AnimatedButton* left = _leftButton.Get()) {
        if (_activeCollectionIndex < count - 1)
            left->Enable();
        else
            left->Disable();
    }
    if (AnimatedButton* right = _rightButton.Get()) {
        if (_activeCollectionIndex > 0)
            right->Enable();
        else
            right->Disable();
    }
}

void LevelSelectionScreen::ScrollLeftHandler() {
    ShowCollection(_activeCollectionIndex + 1);
}

void LevelSelectionScreen::ScrollRightHandler() {
    ShowCollection(_activeCollectionIndex - 1);
}

void LevelSelectionScreen::StartHandler() {
    if (_currentLevel) OnStart.Raise(_currentLevel);
}

void LevelSelectionScreen::BuyNextDecorHandler() {
    if (_nextDecor) OnBuyDecor.Raise(_nextDecor->DecorName());
}

}  // namespace Pegloom::Screens
