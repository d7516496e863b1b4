#pragma once
#include <string>
#include <unordered_map>

#include "levels/level_config.h"
#include "levels/level_prefab.h"
#include "platform/container.h"
#include "platform/events.h"
#include "platform/scene.h"
#include "platform/virtual_cameras.h"
#include "profile/i_profile_provider.h"
#include "services/camera_controller.h"
#include "services/collections_list.h"

namespace Pegloom::Screens {

// Shows a finished level once as a whole: the camera moves to the assembly viewpoint, a copy of the level's
// finished model appears there in the colours the player placed, plays its craft animation and flies into
// its slot in its collection. The models it makes stay in the scene; a replayed level's new model replaces
// the one at its place once it has landed.
class AssemblyScreen : public ComponentOf<AssemblyScreen>, public IInjectable {
public:
    static constexpr float kFlightTime = 0.9f;

    // Raised when the model has started its flight into its collection, with the level assembled.
    Event<const Levels::Config::LevelConfig*> OnAssemblyAnimationComplete;

    AssemblyScreen() = default;
    AssemblyScreen(VirtualCamera* camera, Transform* placeholder)
        : _camera(camera), _placeholder(placeholder) {}
    AssemblyScreen(const AssemblyScreen& o);

    void Inject(Container& container) override;
    void Inject(Profile::IProfileProvider& profileProvider, CollectionsList& collectionsList,
                CameraController& cameraController);

    // Returns at once; the rest happens on later frames.
    void Show(const Levels::Config::LevelConfig& levelConfig);

    // The model made by the latest Show, once the camera has arrived.
    Levels::Config::LevelPrefab* Model() const { return _levelPrefab.Get(); }
    VirtualCamera* ScreenCamera() const { return _camera.Get(); }
    Transform* Placeholder() const { return _placeholder.Get(); }

    void Remap(const CloneMap& map) override;

private:
    void CameraTransitionCompleteHandler(Ref<VirtualCamera> fromCamera, Ref<VirtualCamera> toCamera);
    void CraftAnimationCompleteHandler();
    void ReplaceEarlierModels(Ref<GameObject> earlier, Ref<GameObject> slotPlaceholder);

    Profile::IProfileProvider* _profileProvider = nullptr;
    CollectionsList* _collectionsList = nullptr;
    CameraController* _cameraController = nullptr;
    Ref<VirtualCamera> _camera;
    Ref<Transform> _placeholder;
    Ref<Levels::Config::LevelPrefab> _levelPrefab;
    const Levels::Config::LevelConfig* _levelConfig = nullptr;
    // The latest model of each level assembled since start-up.
    std::unordered_map<std::string, Ref<GameObject>> _assembled;
};

}  // namespace Pegloom::Screens
