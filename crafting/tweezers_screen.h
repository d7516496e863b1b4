#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "crafting/bead.h"
#include "crafting/bead_box.h"
#include "crafting/beads_movement.h"
#include "crafting/placeholders_matrix.h"
#include "crafting/tweezers_screen_ui.h"
#include "flow/prefabs_settings.h"
#include "levels/level_config.h"
#include "platform/container.h"
#include "platform/events.h"
#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "platform/tweening.h"
#include "profile/wrong_stages_colors.h"
#include "services/audio_controller.h"
#include "services/haptic_controller.h"

namespace Pegloom {

// Plays one stage of a picture on a board the beads screen has built: tints the cells with their colours,
// shows a row of colour boxes under the view, walks the tweezers over the cells in placement order and
// places a bead of the tapped box's colour into the cell they point at, right or wrong. Right beads in a
// row fill the bonus bar; a full bar starts a timed bonus that pays coins. Placed beads can be undone one
// by one, but only those of the running stage while it runs, since only those can be placed again.
// Beads and coins come from pools of their templates, filled when a stage starts: an undone bead or a
// landed coin goes back to be handed out again, and placing allocates nothing per bead.
// Each colour's symbol goes on its cells' hints and on its box.
class TweezersScreen : public ComponentOf<TweezersScreen>, public IInjectable {
public:
    static constexpr float kTweezersLift = 0.1f;
    static constexpr float kTweezersJumpPower = 0.5f;
    static constexpr float kTweezersJumpTime = 0.1f;
    static constexpr float kBeadLift = 0.1f;
    static constexpr float kBeadDropTime = 0.2f;
    static constexpr int kCoinsPerBonusBead = 2;
    // Coins made ahead: enough for a coin every frame at 60 frames a second over a coin's flight.
    static constexpr int kCoinsAhead = 40;

    // (placed beads newest first, this stage's wrong beads, this stage's coins)
    Event<BeadListPtr, Profile::WrongStagesColors, int> OnStageComplete;

    TweezersScreen() = default;
    explicit TweezersScreen(TweezersScreenUI* tweezersScreenUI) : _tweezersScreenUI(tweezersScreenUI) {}
    TweezersScreen(const TweezersScreen& o)
        : ComponentOf(o),
          IInjectable(o),
          _prefabsSettings(o._prefabsSettings),
          _hapticController(o._hapticController),
          _audioController(o._audioController),
          _tweezersScreenUI(o._tweezersScreenUI),
          _perfectBonusTargetCount(o._perfectBonusTargetCount),
          _perfectBonusDuration(o._perfectBonusDuration) {}

    void Inject(Container& container) override;
    void Inject(PrefabsSettings& prefabsSettings, HapticController& hapticController,
                AudioController& audioController);
    void SetPerfectBonus(int targetCount, float duration) {
        _perfectBonusTargetCount = targetCount;
        _perfectBonusDuration = duration;
    }

    void StartStage(const Levels::Config::LevelConfig& levelConfig, const Levels::Config::LevelStage& stage,
                    const PlaceholdersMatrix& placeholdersMatrix, int levelIndex);
    // Builds the box row and hangs it below the view of the given camera.
    void ShowBoxes(Transform& cameraTransform);
    // Sends the tweezers and the HUD away and empties the stack of placed beads (they stay on the board).
    void Hide();
    // The beads screen calls this when it takes a board away: its beads leave the stack.
    void RemoveBeadsOf(const GameObject& board);

    // `index` is the box tapped, or -1 for the right colour.
    void PlaceNextBead(int index);
    void Rollback();

    // What a player, a test or a bot may look at.
    int CurrentRow() const { return _currentRow; }
    int CurrentColumn() const { return _currentColumn; }
    bool IsPlacing() const { return static_cast<bool>(_boxContainer); }
    int PerfectBonusTargetCount() const { return _perfectBonusTargetCount; }
    float PerfectBonusDuration() const { return _perfectBonusDuration; }
    bool PerfectBonusActive() const { return _perfectBonusActive; }
    int PerfectBonusCounter() const { return _perfectBonusCounter; }
    int CoinsCount() const { return _coinsCount; }
    int LevelIndex() const { return _levelIndex; }
    const Profile::WrongStagesColors& WrongColors() const { return _wrongStagesColors; }
    const BeadList& PlacedBeads() const { return _placedBeads; }
    // The box offering the colour the current cell wants; -1 when no box does.
    int RightBoxIndex() const;
    const std::vector<Ref<BeadBox>>& Boxes() const { return _boxes; }
    GameObject* Tweezers() const { return _tweezers.Get(); }
    TweezersScreenUI* UI() const { return _tweezersScreenUI.Get(); }
    GameObject* BoxContainer() const { return _boxContainer.Get(); }
    // Where the running stage's beads come from; null before the first stage.
    ObjectPool* BeadPool() const { return _beadPool.Get(); }

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void Remap(const CloneMap& map) override { map.Remap(_tweezersScreenUI); }

private:
    void PaintField();
    bool MoveToNextNotEmptyPosition(int& row, int& column, bool backward);
    void MoveToTheNextPosition();
    void UpdateTweezersPosition();
    void CountPerfectBonus();
    void ResetPerfectBonus();
    Routine PerfectBonusCoroutine();
    void FlyCoin(Vec3 target);
    void CompleteStage();
    GameObject* Cell(int row, int column) const;
    MaterialPtr PaletteMaterial(int boxIndex) const;
    std::optional<Common::BeadSymbol> PaletteSymbol(int boxIndex) const;
    int OfferedIndex(int paletteIndex) const;
    ObjectPool& PoolOf(const GameObject& original);
    void LetGoOfEndedPlacements();
    void FillPools(const Levels::Config::LevelConfig& levelConfig, const Levels::Config::LevelStage& stage);

    PrefabsSettings* _prefabsSettings = nullptr;
    HapticController* _hapticController = nullptr;
    Ref<AudioController> _audioController;
    Ref<TweezersScreenUI> _tweezersScreenUI;
    int _perfectBonusTargetCount = 12;
    float _perfectBonusDuration = 5;

    const Levels::Config::LevelConfig* _levelConfig = nullptr;
    const Levels::Config::LevelStage* _stage = nullptr;
    PlaceholdersMatrix _placeholdersMatrix;
    int _levelIndex = -1;
    Ref<GameObject> _boxContainer;
    std::vector<Ref<ObjectPool>> _pools;  // one per template: the beads of each bead settings, the coins
    Ref<ObjectPool> _beadPool;
    BeadList _placedBeads;  // the most recent on top (at the back)
    // Beside each placed bead, its placement's tweens while they play: an undo stops what is left of them.
    std::vector<std::weak_ptr<Sequence>> _placements;
    std::size_t _endedPlacements = 0;  // those below have ended and been let go
    int _stageBeadsCount = 0;          // how many on top of the stack this stage placed
    std::vector<Ref<BeadBox>> _boxes;
    Ref<GameObject> _tweezers;
    std::optional<BeadsMovement> _beadsMovement;
    int _currentRow = 0;
    int _currentColumn = 0;
    bool _stageComplete = false;
    SequencePtr _tweezersSequence;
    int _perfectBonusCounter = 0;
    bool _perfectBonusActive = false;
    RoutineHandle _perfectBonusCoroutine;
    Profile::WrongStagesColors _wrongStagesColors;
    int _coinsCount = 0;
};

}  // namespace Pegloom
