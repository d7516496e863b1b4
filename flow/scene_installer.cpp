/*
 * Holds references to the scene's own components and binds those that are set, then adds the
 * services that are built by factory. The references come from the authored pointers at
 * construction and pass through the clone map when the component is remapped. The factories
 * resolve what they need when they run, not while the bindings are made. The gallery service
 * depends on the beads screen and is bound only along with it.
 */
#include "flow/scene_installer.h"

#include "crafting/beads_screen.h"
#include "gallery/gallery_service.h"
#include "platform/ad_sdk.h"
#include "platform/publisher_kit.h"
#include "screens/assembly_screen.h"
#include "screens/decor_screen.h"
#include "screens/level_selection_screen.h"
#include "screens/reward_screen.h"
#include "screens/win_screen.h"
#include "services/audio_controller.h"
#include "services/camera_controller.h"
#include "services/collections_list.h"
#include "services/haptic_controller.h"
#include "services/rewarded_ad_wrapper.h"
#include "services/top_menu.h"

namespace Pegloom {

SceneInstaller::SceneInstaller(const Authored& authored)
    : _audioController(authored.audioController),
      _cameraController(authored.cameraController),
      _beadsScreen(authored.beadsScreen),
      _assemblyScreen(authored.assemblyScreen),
      _winScreen(authored.winScreen),
      _decorScreen(authored.decorScreen),
      _rewardScreen(authored.rewardScreen),
      _topMenu(authored.topMenu),
      _levelSelectionScreen(authored.levelSelectionScreen),
      collectionsList(authored.collectionsList) {}

// Every Ref field needs its line here; one left out would not be passed through the map when the
// installer is cloned.
void SceneInstaller::Remap(const CloneMap& map) {
    map.Remap(_audioController);
    map.Remap(_cameraController);
    map.Remap(_beadsScreen);
    map.Remap(_assemblyScreen);
    map.Remap(_winScreen);
    map.Remap(_decorScreen);
    map.Remap(_rewardScreen);
    map.Remap(_topMenu);
    map.Remap(_levelSelectionScreen);
    map.Remap(collectionsList);
}

namespace {
// An unset reference binds nothing, so a scene may omit a component as long as nothing resolves
// its type.
template <class T>
void BindIfAuthored(Container& container, const Ref<T>& component) {
    if (T* c = component.Get()) container.BindInstance(*c);
}
}  // namespace

void SceneInstaller::InstallBindings(Container& container) const {
    BindIfAuthored(container, _levelSelectionScreen);
    BindIfAuthored(container, _cameraController);
    BindIfAuthored(container, collectionsList);
    BindIfAuthored(container, _beadsScreen);
    BindIfAuthored(container, _assemblyScreen);
    BindIfAuthored(container, _winScreen);
    BindIfAuthored(container, _decorScreen);
    BindIfAuthored(container, _rewardScreen);
    BindIfAuthored(container, _topMenu);
    BindIfAuthored(container, _audioController);
    container.BindSingle<HapticController>(
        [](Container& c) { return std::make_unique<HapticController>(c.Resolve<Haptics>()); }, true);
    // MainController takes this wrapper as a constructor argument, so installing the controller
    // relies on this binding too.
    container.BindSingle<RewardedAdWrapper>(
        [](Container& c) {
            return std::make_unique<RewardedAdWrapper>(c.Resolve<IAdSdk>(), c.Resolve<IPublisherKit>());
        },
        true);
    // Eager because the service does its work through event handlers it subscribes in its
    // constructor: made later, it would miss levels already started. The factory captures the raw
    // pointer, so the beads screen must still exist when it runs.
    if (BeadsScreen* beads = _beadsScreen.Get())
        container.BindSingle<GalleryService>(
            [beads](Container&) { return std::make_unique<GalleryService>(*beads); }, true);
}

}  // namespace Pegloom
