/*
 * Records a newly acquired item as owned and then shows it in steps driven by events. Show finds
 * the item's config and slot and sends the camera there, the camera's arrival creates the item and
 * starts its appear animation, and the end of that animation raises OnDecorShowComplete. The
 * config, slot and item are kept in fields between the steps. An early return in any step ends the
 * show without that event.
 */
#include "screens/decor_screen.h"

#include "services/craft_collection.h"

namespace Pegloom::Screens {

// A copy has the same services and has shown nothing.
DecorScreen::DecorScreen(const DecorScreen& o)
    : ComponentOf(o),
      IInjectable(o),
      _hapticController(o._hapticController),
      _levelsList(o._levelsList),
      _cameraController(o._cameraController),
      _collectionsList(o._collectionsList),
      _profileProvider(o._profileProvider),
      _rewardedAdWrapper(o._rewardedAdWrapper),
      _decorSettings(o._decorSettings) {}

void DecorScreen::Inject(Container& container) {
    Inject(container.Resolve<HapticController>(), container.Resolve<Levels::LevelsList>(),
           container.Resolve<CameraController>(), container.Resolve<CollectionsList>(),
           container.Resolve<Profile::IProfileProvider>(), container.Resolve<RewardedAdWrapper>(),
           container.Resolve<DecorSettings>());
}

void DecorScreen::Inject(HapticController& hapticController, Levels::LevelsList& levelsList,
                         CameraController& cameraController, CollectionsList& collectionsList,
                         Profile::IProfileProvider& profileProvider, RewardedAdWrapper& rewardedAdWrapper,
                         DecorSettings& decorSettings) {
    _hapticController = &hapticController;
    _levelsList = &levelsList;
    _cameraController = &cameraController;
    _collectionsList = &collectionsList;
    _profileProvider = &profileProvider;
    _rewardedAdWrapper = &rewardedAdWrapper;
    _decorSettings = &decorSettings;
}

void DecorScreen::Remap(const CloneMap& map) {
    map.Remap(_decorPrefab);
    map.Remap(_itemPosition);
}

void DecorScreen::Show(const std::string& decorName) {
    _decorName = decorName;
    _decorPrefab = nullptr;  // the item of this show, not of the last one
    gameObject().SetActive(true);
    _decorConfig = _decorSettings->GetDecorItemConfig(decorName);
    if (_profileProvider->HasDecor(decorName)) return;
    // Checked before AddDecor, so a name outside the catalogue is never recorded as owned.
    if (!_decorConfig) return LogLine("decor: \"" + decorName + "\" is not in the catalogue");
    CraftCollection* collection = _collectionsList->GetCollection(_decorConfig->Collection());
    _itemPosition = collection ? collection->GetItemPosition(_decorConfig->DecorName()) : nullptr;
    // Owned before anything is shown: an item the player has paid for is theirs even if the show is cut
    // short.
    _profileProvider->AddDecor(decorName);
    // By now the item is owned; without a slot or a camera only the show is dropped.
    if (!_itemPosition || !_itemPosition->Camera())
        return LogLine("decor: \"" + decorName + "\" has no slot in its collection");
    // Subscribed first, so that a transition ending at once is still noticed.
    _cameraController->OnCameraTransitionComplete.Subscribe(this,
                                                            &DecorScreen::CameraTransitionCompleteHandler);
    _cameraController->EnableCamera(*_itemPosition->Camera());
}

void DecorScreen::CameraTransitionCompleteHandler(Ref<VirtualCamera>, Ref<VirtualCamera>) {
    // One arrival per show: left subscribed, the next camera move would create the item again.
    _cameraController->OnCameraTransitionComplete.Unsubscribe(this,
                                                              &DecorScreen::CameraTransitionCompleteHandler);
    GameObject* prefab = _decorConfig->Prefab();
    if (!prefab) return LogLine("decor: \"" + _decorName + "\" has no template");
    // Created as a child of the slot's placeholder, so it needs no flight to its place.
    GameObject& item = world().scene().Instantiate(*prefab, _itemPosition->Placeholder());
    _decorPrefab = item.GetComponent<DecorPrefab>();
    // The item itself stays in the scene in this case, without animation or pulse.
    if (!_decorPrefab) return LogLine("decor: the template of \"" + _decorName + "\" has no DecorPrefab");
    // Listening starts before the animation does, so its end cannot slip by.
    _decorPrefab->OnAppearAnimationComplete.Subscribe(this, &DecorScreen::DecorAnimationCompleteHandler);
    _decorPrefab->PlayAppearAnimation();
    _hapticController->Haptic(HapticKind::Success);
}

void DecorScreen::DecorAnimationCompleteHandler() {
    // Unsubscribed before raising, because a listener may call Show again, and that clears
    // _decorPrefab.
    _decorPrefab->OnAppearAnimationComplete.Unsubscribe(this, &DecorScreen::DecorAnimationCompleteHandler);
    OnDecorShowComplete.Raise();
}

}  // namespace Pegloom::Screens
