#pragma once
#include <string>

#include "platform/container.h"
#include "platform/frame_loop.h"

namespace Pegloom {
namespace Levels {
class LevelsList;
namespace Config {
class LevelConfig;
}
}  // namespace Levels
namespace Profile {
class IProfileProvider;
}
namespace Screens {
class LevelSelectionScreen;
class AssemblyScreen;
class WinScreen;
class DecorScreen;
class RewardScreen;
class DecorSettings;
class RewardSettings;
class RewardItemConfig;
}  // namespace Screens
class BeadsScreen;
class CameraController;
class TopMenu;
class RewardedAdWrapper;
class CollectionsList;

// Runs the screens in their sequence for as long as the scene lives: level selection, play, assembly, win,
// then the reward offer or straight back; decor bought from the level selection. At start-up it puts the
// finished pieces and the decor of the profile back into their collections. Draws nothing itself.
class MainController : public IInitializable {
public:
    MainController(Screens::LevelSelectionScreen& levelSelectionScreen, BeadsScreen& beadsScreen,
                   Levels::LevelsList& levelsList, Screens::AssemblyScreen& assemblyScreen,
                   Screens::WinScreen& winScreen, Screens::DecorScreen& decorScreen,
                   Screens::RewardScreen& rewardScreen, CameraController& cameraController, TopMenu& topMenu,
                   RewardedAdWrapper& rewardedAdWrapper, CollectionsList& collectionsList,
                   Screens::DecorSettings& decorSettings, Screens::RewardSettings& rewardSettings,
                   Profile::IProfileProvider& profileProvider);
    MainController(const MainController&) = delete;
    MainController& operator=(const MainController&) = delete;

    void Initialize() override;

private:
    using LevelConfig = Levels::Config::LevelConfig;

    void SpawnItems();
    void SpawnLevelPieces();
    void SpawnDecor();
    void StartGameHandler(const LevelConfig* level);
    void BuyDecorHandler(const std::string& decorName);
    void ShowDecorScreenHandler(bool rewardReceived);
    void LevelCompleteHandler(int coinsCount, const LevelConfig* level);
    void AssemblyCompleteHandler(const LevelConfig* level);
    void WinScreenCompleteHandler();
    void WinScreenHiddenHandler(const LevelConfig* level);
    void DecorShowCompleteHandler();
    void RewardCompleteHandler(bool collected, const LevelConfig* level);
    Routine DelayedShowLevelSelection(bool collected);
    void ShowLevelSelection();

    Screens::LevelSelectionScreen& _levelSelectionScreen;
    BeadsScreen& _beadsScreen;
    Levels::LevelsList& _levelsList;
    Screens::AssemblyScreen& _assemblyScreen;
    Screens::WinScreen& _winScreen;
    Screens::DecorScreen& _decorScreen;
    Screens::RewardScreen& _rewardScreen;
    CameraController& _cameraController;
    TopMenu& _topMenu;
    RewardedAdWrapper& _rewardedAdWrapper;
    CollectionsList& _collectionsList;
    Screens::DecorSettings& _decorSettings;
    Screens::RewardSettings& _rewardSettings;
    Profile::IProfileProvider& _profileProvider;

    int _currentLevelCoinsCount = 0;
    const Screens::RewardItemConfig* _currentRewardItemConfig = nullptr;
    // The decor item waiting for its video to close.
    std::string _pendingDecorName;
};

}  // namespace Pegloom
