#pragma once
#include "crafting/bead.h"
#include "crafting/iron.h"
#include "crafting/placeholders_matrix.h"
#include "flow/prefabs_settings.h"
#include "platform/container.h"
#include "platform/events.h"
#include "platform/scene.h"
#include "services/audio_controller.h"
#include "services/haptic_controller.h"

namespace Pegloom {

// The ironing stage: brings an iron in the player's current skin onto the board and listens to every
// placed bead until the last has melted; then the iron lifts and slides away and the stage reports.
// Its own object's height is the iron's resting height above the board.
class IronScreen : public ComponentOf<IronScreen>, public IInjectable {
public:
    static constexpr float kLiftTime = 0.6f;
    static constexpr float kLeaveTime = 0.6f;
    static constexpr float kLeaveDepth = 8;

    Event<> OnStageComplete;

    IronScreen() = default;
    IronScreen(const IronScreen& o)
        : ComponentOf(o),
          IInjectable(o),
          _prefabsSettings(o._prefabsSettings),
          _hapticController(o._hapticController),
          _audioController(o._audioController) {}

    void Inject(Container& container) override;
    void Inject(PrefabsSettings& prefabsSettings, HapticController& hapticController,
                AudioController& audioController);

    // Irons the beads of `placedBeads` (the caller's list, emptied as they melt) on the given board;
    // `cameraPosition` is where the beads screen's camera stands.
    void StartStage(const PlaceholdersMatrix& placeholdersMatrix, BeadListPtr placedBeads,
                    Vec3 cameraPosition);

    Iron* GetIron() const { return _iron.Get(); }
    const BeadListPtr& PlacedBeads() const { return _placedBeads; }

private:
    void BeadCollisionHandler(Bead& bead);
    void Leave();

    PrefabsSettings* _prefabsSettings = nullptr;
    HapticController* _hapticController = nullptr;
    Ref<AudioController> _audioController;
    BeadListPtr _placedBeads;
    Ref<Iron> _iron;
};

}  // namespace Pegloom
