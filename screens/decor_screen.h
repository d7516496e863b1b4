#pragma once
#include <string>

#include "levels/levels_list.h"
#include "platform/container.h"
#include "platform/events.h"
#include "platform/scene.h"
#include "platform/virtual_cameras.h"
#include "profile/i_profile_provider.h"
#include "screens/decor_item_config.h"
#include "screens/decor_prefab.h"
#include "screens/decor_settings.h"
#include "services/camera_controller.h"
#include "services/collections_list.h"
#include "services/craft_item_position.h"
#include "services/haptic_controller.h"
#include "services/rewarded_ad_wrapper.h"

namespace Pegloom::Screens {

// Shows a decor item the player has just acquired: records it as owned at once, moves the camera to the
// item's slot in its collection, and there the item pops in with a success pulse. It has no user
// interface; the items it makes stay in the scene.
class DecorScreen : public ComponentOf<DecorScreen>, public IInjectable {
public:
    // Raised when the new item's appear animation has ended.
    Event<> OnDecorShowComplete;

    DecorScreen() = default;
    DecorScreen(const DecorScreen& o);

    void Inject(Container& container) override;
    void Inject(HapticController& hapticController, Levels::LevelsList& levelsList,
                CameraController& cameraController, CollectionsList& collectionsList,
                Profile::IProfileProvider& profileProvider, RewardedAdWrapper& rewardedAdWrapper,
                DecorSettings& decorSettings);

    // `decorName` must be in the catalogue with a slot in its collection. An item the player owns already
    // is neither shown nor reported. Returns at once; the rest happens on later frames.
    void Show(const std::string& decorName);

    // The item made by the latest Show, once the camera has arrived.
    DecorPrefab* Decor() const { return _decorPrefab.Get(); }
    CraftItemPosition* ItemPosition() const { return _itemPosition.Get(); }

    void Remap(const CloneMap& map) override;

private:
    void CameraTransitionCompleteHandler(Ref<VirtualCamera> fromCamera, Ref<VirtualCamera> toCamera);
    void DecorAnimationCompleteHandler();

    HapticController* _hapticController = nullptr;
    Levels::LevelsList* _levelsList = nullptr;  // not needed to show an item
    CameraController* _cameraController = nullptr;
    CollectionsList* _collectionsList = nullptr;
    Profile::IProfileProvider* _profileProvider = nullptr;
    RewardedAdWrapper* _rewardedAdWrapper = nullptr;  // not needed to show an item
    DecorSettings* _decorSettings = nullptr;
    Ref<DecorPrefab> _decorPrefab;
    Ref<CraftItemPosition> _itemPosition;
    const DecorItemConfig* _decorConfig = nullptr;
    std::string _decorName;
};

}  // namespace Pegloom::Screens
