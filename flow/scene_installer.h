#pragma once
#include "platform/container.h"
#include "platform/scene.h"

namespace Pegloom {

class AudioController;
class BeadsScreen;
class CameraController;
class CollectionsList;
class TopMenu;
namespace Screens {
class AssemblyScreen;
class DecorScreen;
class RewardScreen;
class LevelSelectionScreen;
class WinScreen;
}  // namespace Screens

// The scene's half of the composition root: binds the screens and services that are components of the
// scene (authored references, set by whoever builds the scene), and the two plain services that live with
// the scene. Lives on a scene object of its own.
class SceneInstaller : public ComponentOf<SceneInstaller> {
public:
    struct Authored {
        AudioController* audioController = nullptr;
        CameraController* cameraController = nullptr;
        BeadsScreen* beadsScreen = nullptr;
        CollectionsList* collectionsList = nullptr;
        Screens::AssemblyScreen* assemblyScreen = nullptr;
        Screens::WinScreen* winScreen = nullptr;
        Screens::DecorScreen* decorScreen = nullptr;
        Screens::RewardScreen* rewardScreen = nullptr;
        TopMenu* topMenu = nullptr;
        Screens::LevelSelectionScreen* levelSelectionScreen = nullptr;
    };

    SceneInstaller() = default;
    explicit SceneInstaller(const Authored& authored);

    // Instances first, each under its own type, then the haptic and rewarded-ad services as eager
    // singles (the platform's Haptics, IAdSdk and IPublisherKit must be bound already).
    void InstallBindings(Container& container) const;

    void Remap(const CloneMap& map) override;

private:
    Ref<AudioController> _audioController;
    Ref<CameraController> _cameraController;
    Ref<BeadsScreen> _beadsScreen;
    Ref<Screens::AssemblyScreen> _assemblyScreen;
    Ref<Screens::WinScreen> _winScreen;
    Ref<Screens::DecorScreen> _decorScreen;
    Ref<Screens::RewardScreen> _rewardScreen;
    Ref<TopMenu> _topMenu;
    Ref<Screens::LevelSelectionScreen> _levelSelectionScreen;
    Ref<CollectionsList> collectionsList;
};

}  // namespace Pegloom
