#include "flow/main_installer.h"

#include <string>

#include "profile/device_profile_provider.h"
#include "profile/scriptable_debug_profile_provider.h"

namespace Pegloom {

MainInstaller::MainInstaller(PrefabsSettings prefabsSettings, Levels::LevelsList levelsList,
                             Screens::DecorSettings decorSettings, Screens::RewardSettings rewardSettings)
    : _prefabsSettings(std::move(prefabsSettings)),
      _levelsList(std::move(levelsList)),
      _decorSettings(std::move(decorSettings)),
      _rewardSettings(std::move(rewardSettings)) {}

MainInstaller::~MainInstaller() = default;

void MainInstaller::InstallBindings(Container& container, const Screen& screen) {
    if (screen.IsEditor()) {
        _debugProfileProvider =
            std::make_unique<Profile::ScriptableDebugProfileProvider>(screen.DataFolder());
        container.BindInstance<Profile::IProfileProvider>(*_debugProfileProvider);
    } else {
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
    container.QueueForInject(_levelsList);
    container.QueueForInject(_rewardSettings);
    container.QueueForInject(_prefabsSettings);
}

}  // namespace Pegloom
