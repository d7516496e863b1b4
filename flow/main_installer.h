#pragma once
#include <memory>

#include "flow/prefabs_settings.h"
#include "levels/levels_list.h"
#include "platform/container.h"
#include "platform/screen.h"
#include "screens/decor_settings.h"
#include "screens/reward_settings.h"

namespace Pegloom {

namespace Profile {
class ScriptableDebugProfileProvider;
}

// The game's half of the composition root: the profile provider, the configuration assets it holds (the
// tool skins and coin template, the level list, the decor and reward catalogues) and, as the screens
// arrive, the flow controller.
class MainInstaller {
public:
    MainInstaller(PrefabsSettings prefabsSettings, Levels::LevelsList levelsList,
                  Screens::DecorSettings decorSettings, Screens::RewardSettings rewardSettings);
    ~MainInstaller();
    MainInstaller(const MainInstaller&) = delete;
    MainInstaller& operator=(const MainInstaller&) = delete;

    // In development mode the debug profile (read from the data folder now) stands for the profile;
    // otherwise the profile file's provider is an eager single, so the file is read at start-up.
    // `withController`: the flow controller too, which takes the screens over at start-up.
    void InstallBindings(Container& container, const Screen& screen, bool withController = true);

    // The development-mode profile once bound; null on a device.
    Profile::ScriptableDebugProfileProvider* DebugProfileProvider() const {
        return _debugProfileProvider.get();
    }

private:
    void BindController(Container& container);

    std::unique_ptr<Profile::ScriptableDebugProfileProvider> _debugProfileProvider;
    PrefabsSettings _prefabsSettings;
    Levels::LevelsList _levelsList;
    Screens::DecorSettings _decorSettings;
    Screens::RewardSettings _rewardSettings;
};

}  // namespace Pegloom
