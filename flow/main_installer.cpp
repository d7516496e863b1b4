/*
 * Puts the profile provider, the configuration assets and, on request, the flow controller into
 * the container. Development mode binds a provider made on the spot and owned by the installer,
 * while a device gets a factory for the container to run. The assets are bound before three of
 * them are queued for injection, and the controller is described by a factory that resolves its
 * collaborators only when it runs.
 */
#include "flow/main_installer.h"

#include <string>

#include "crafting/beads_screen.h"
#include "flow/main_controller.h"
#include "profile/device_profile_provider.h"
#include "profile/scriptable_debug_profile_provider.h"
#include "screens/assembly_screen.h"
#include "screens/decor_screen.h"
#include "screens/level_selection_screen.h"
#include "screens/reward_screen.h"
#include "screens/win_screen.h"
#include "services/camera_controller.h"
#include "services/collections_list.h"
#include "services/rewarded_ad_wrapper.h"
#include "services/top_menu.h"

namespace Pegloom {

MainInstaller::MainInstaller(PrefabsSettings prefabsSettings, Levels::LevelsList levelsList,
                             Screens::DecorSettings decorSettings, Screens::RewardSettings rewardSettings)
    : _prefabsSettings(std::move(prefabsSettings)),
      _levelsList(std::move(levelsList)),
      _decorSettings(std::move(decorSettings)),
      _rewardSettings(std::move(rewardSettings)) {}

// Defined here because the header only forward-declares ScriptableDebugProfileProvider, and
// unique_ptr needs the complete type to delete it.
MainInstaller::~MainInstaller() = default;

void MainInstaller::InstallBindings(Container& container, const Screen& screen, bool withController) {
    if (screen.IsEditor()) {
        _debugProfileProvider =
            std::make_unique<Profile::ScriptableDebugProfileProvider>(screen.DataFolder());
        container.BindInstance<Profile::IProfileProvider>(*_debugProfileProvider);
    } else {
        // The lambda keeps its own copy of the folder, so it does not depend on the screen
        // reference still being valid when it runs.
        container.BindSingle<Profile::DeviceProfileProvider, Profile::IProfileProvider>(
            [folder = screen.DataFolder()](Container&) {
                return std::make_unique<Profile::DeviceProfileProvider>(folder);
            },
            true);
    }
    container.BindInstance(_prefabsSettings);
    container.BindInstance(_levelsList);
    container.BindInstance(_decorSettings);
    container.BindInstance(_rewardSettings);
    if (withController) BindController(container);
    // PrefabsSettings resolves IProfileProvider when it is injected; whichever branch ran above
    // has bound it by now.
    container.QueueForInject(_levelsList);
    container.QueueForInject(_rewardSettings);
    container.QueueForInject(_prefabsSettings);
}

void MainInstaller::BindController(Container& container) {
    container.BindSingle<MainController, IInitializable>(
        [](Container& c) {
            // All fourteen types must be bound by the time this runs. The arguments are evaluated
            // in no fixed order, so none may rely on another having been resolved first.
            return std::make_unique<MainController>(
                c.Resolve<Screens::LevelSelectionScreen>(), c.Resolve<BeadsScreen>(),
                c.Resolve<Levels::LevelsList>(), c.Resolve<Screens::AssemblyScreen>(),
                c.Resolve<Screens::WinScreen>(), c.Resolve<Screens::DecorScreen>(),
                c.Resolve<Screens::RewardScreen>(), c.Resolve<CameraController>(), c.Resolve<TopMenu>(),
                c.Resolve<RewardedAdWrapper>(), c.Resolve<CollectionsList>(),
                c.Resolve<Screens::DecorSettings>(), c.Resolve<Screens::RewardSettings>(),
                c.Resolve<Profile::IProfileProvider>());
        },
        true);
}

}  // namespace Pegloom
