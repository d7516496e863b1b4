/*
 * Shows a finished level as a chain of callbacks. Show asks for the camera, the camera's arrival
 * creates the model and starts its craft animation, and the end of that animation starts the
 * flight and raises the completion event. Each handler unsubscribes itself first, so it runs once
 * per subscription. The level's config is carried between the steps as a pointer, and the latest
 * model of each level is remembered by level name until a newer one lands.
 */
#include "screens/assembly_screen.h"

#include "platform/tweening.h"
#include "services/craft_collection.h"
#include "services/craft_item_position.h"

namespace Pegloom::Screens {

// A copy is authored like the original and has assembled nothing.
AssemblyScreen::AssemblyScreen(const AssemblyScreen& o)
    : ComponentOf(o),
      IInjectable(o),
      _profileProvider(o._profileProvider),
      _collectionsList(o._collectionsList),
      _cameraController(o._cameraController),
      _camera(o._camera),
      _placeholder(o._placeholder) {}

void AssemblyScreen::Inject(Container& container) {
    Inject(container.Resolve<Profile::IProfileProvider>(), container.Resolve<CollectionsList>(),
           container.Resolve<CameraController>());
}

void AssemblyScreen::Inject(Profile::IProfileProvider& profileProvider, CollectionsList& collectionsList,
                            CameraController& cameraController) {
    _profileProvider = &profileProvider;
    _collectionsList = &collectionsList;
    _cameraController = &cameraController;
}

// Only the authored references need remapping; the copy constructor leaves the model and the
// assembled ones empty.
void AssemblyScreen::Remap(const CloneMap& map) {
    map.Remap(_camera);
    map.Remap(_placeholder);
}

// The config is kept by address and read again on later frames, so it must outlive the show.
void AssemblyScreen::Show(const Levels::Config::LevelConfig& levelConfig) {
    _levelConfig = &levelConfig;
    // Subscribed before the camera is enabled, so that a transition ending at once is not missed.
    _cameraController->OnCameraTransitionComplete.Subscribe(this,
                                                            &AssemblyScreen::CameraTransitionCompleteHandler);
    _cameraController->EnableCamera(*_camera);
}

void AssemblyScreen::CameraTransitionCompleteHandler(Ref<VirtualCamera>, Ref<VirtualCamera>) {
    _cameraController->OnCameraTransitionComplete.Unsubscribe(
        this, &AssemblyScreen::CameraTransitionCompleteHandler);
    GameObject* prefab = _levelConfig->Prefab().Get();
    // Without a model the show ends here, and OnAssemblyAnimationComplete is not raised.
    if (!prefab) return LogLine("assembly: " + _levelConfig->LevelName() + " has no finished model");
    GameObject& model = world().scene().Instantiate(*prefab, _placeholder.Get());
    _levelPrefab = model.GetComponent<Levels::Config::LevelPrefab>();
    _levelPrefab->OnCraftAnimationComplete.Subscribe(this, &AssemblyScreen::CraftAnimationCompleteHandler);
    _levelPrefab->PlayCraftAnimation();
    if (const Profile::LevelResult* result = _profileProvider->GetLevelResult(_levelConfig->LevelName()))
        _levelPrefab->PaintWrongColors(*_levelConfig, result->WrongStagesColors());
}

void AssemblyScreen::CraftAnimationCompleteHandler() {
    _levelPrefab->OnCraftAnimationComplete.Unsubscribe(this, &AssemblyScreen::CraftAnimationCompleteHandler);
    CraftCollection* collection = _collectionsList->GetCollection(_levelConfig->Collection());
    // A missing collection, slot or placeholder all end in a null target: the model then stays
    // where it was made, and the event below is still raised.
    CraftItemPosition* slot = collection ? collection->GetItemPosition(_levelConfig->LevelName()) : nullptr;
    if (Transform* target = slot ? slot->Placeholder() : nullptr) {
        Transform& model = _levelPrefab->transform();
        Ref<GameObject>& kept = _assembled[_levelConfig->LevelName()];
        // Copied before the map entry is overwritten. On a level's first show the entry has just
        // been created empty, so there is nothing to replace.
        Ref<GameObject> earlier = kept, slotRef(&target->gameObject());
        kept = Ref<GameObject>(&model.gameObject());
        // The callback runs 0.9 seconds later, when the screen or a model may be gone; the
        // references are therefore checked again then.
        Ref<AssemblyScreen> self(this);
        world()
            .tweens()
            .Move(model, target->Position(), kFlightTime)
            ->SetEase(Ease::InOutSine)
            .OnComplete([self, earlier, slotRef] {
                if (AssemblyScreen* screen = self.Get()) screen->ReplaceEarlierModels(earlier, slotRef);
            });
        // Same duration and easing as the move, so the model lands and finishes turning together.
        world()
            .tweens()
            .Rotate(model, target->EulerAngles(), kFlightTime, RotateMode::Fast)
            ->SetEase(Ease::InOutSine);
    }
    OnAssemblyAnimationComplete.Raise(_levelConfig);
}

// A replayed level's new model takes its place: a second one there would double the scene's work for
// nothing and flicker against the first wherever their colours differ.
void AssemblyScreen::ReplaceEarlierModels(Ref<GameObject> earlier, Ref<GameObject> slotPlaceholder) {
    Scene& scene = world().scene();
    if (GameObject* model = earlier.Get()) scene.Destroy(*model);
    GameObject* slot = slotPlaceholder.Get();
    if (!slot) return;
    // The model the flow placed at start-up stands under the slot itself.
    for (int i = 0; i < slot->transform().ChildCount(); ++i) {
        // Other children of the slot stay. The new model is not among them, as the flight moves it
        // without changing its parent; reparenting it here earlier would get it destroyed too.
        GameObject& child = slot->transform().GetChild(i).gameObject();
        if (child.GetComponent<Levels::Config::LevelPrefab>()) scene.Destroy(child);
    }
}

}  // namespace Pegloom::Screens
