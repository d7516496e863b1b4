#pragma once
#include "crafting/bead.h"
#include "crafting/iron.h"
#include "crafting/iron_prompt.h"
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
    // How far past the board's outer cells the iron may be dragged (world units).
    static constexpr float kBoardMargin = 1;

    Event<> OnStageComplete;

    IronScreen() = default;
    explicit IronScreen(IronPrompt* prompt) : _prompt(prompt) {}
    IronScreen(const IronScreen& o)
        : ComponentOf(o),
          IInjectable(o),
          _prefabsSettings(o._prefabsSettings),
          _hapticController(o._hapticController),
          _audioController(o._audioController),
          _prompt(o._prompt) {}

    void Inject(Container& container) override;
    void Inject(PrefabsSettings& prefabsSettings, HapticController& hapticController,
                AudioController& audioController);

    // Irons the beads of `placedBeads` (the caller's list, emptied as they melt) on the given board;
    // `cameraPosition` is where the beads screen's camera stands.
    void StartStage(const PlaceholdersMatrix& placeholdersMatrix, BeadListPtr placedBeads,
                    Vec3 cameraPosition);

    Iron* GetIron() const { return _iron.Get(); }
    const BeadListPtr& PlacedBeads() const { return _placedBeads; }
    IronPrompt* Prompt() const { return _prompt.Get(); }
    // Whether the player has pressed the iron since the game started: until then every ironing stage
    // shows the prompt. Kept for the session only, so the profile's format stays as it is.
    bool PressedThisSession() const { return _pressedThisSession; }

    void Remap(const CloneMap& map) override { map.Remap(_prompt); }

private:
    void BeadCollisionHandler(Bead& bead);
    void FirstPressHandler();
    static void KeepOnBoard(Iron& iron, const PlaceholdersMatrix& board);
    void Leave();

    PrefabsSettings* _prefabsSettings = nullptr;
    HapticController* _hapticController = nullptr;
    Ref<AudioController> _audioController;
    BeadListPtr _placedBeads;
    Ref<Iron> _iron;
    Ref<IronPrompt> _prompt;
    bool _pressedThisSession = false;
};

}  // namespace Pegloom
