#pragma once
#include <memory>
#include <vector>

#include "app/camera_rig.h"
#include "crafting/iron_screen.h"
#include "crafting/placeholders_matrix.h"
#include "crafting/tweezers_screen.h"
#include "flow/prefabs_settings.h"
#include "levels/level_config.h"
#include "platform/frame_loop.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/virtual_cameras.h"
#include "profile/player_profile.h"
#include "services/audio_controller.h"
#include "services/haptic_controller.h"

namespace Pegloom::App {

// One stage of a level played the way the beads screen plays it, until that screen exists: the board
// slides in, the camera frames the picture, the tweezers stage runs and, when the stage needs it, the
// ironing after it, with confetti after each. Owns the scene it builds in its world, and the services
// (a profile in memory, the skins, sound and haptics) wired by hand.
class StageHarness {
public:
    enum class Phase { Idle, Arriving, Placing, Ironing, Done };

    explicit StageHarness(World& world);
    ~StageHarness();
    StageHarness(const StageHarness&) = delete;
    StageHarness& operator=(const StageHarness&) = delete;

    // Fills the level's bead settings with the templates when they lack them, and starts the stage.
    void Play(const Levels::Config::LevelConfig& level, int stageIndex, int levelIndex = -1);

    Phase GetPhase() const { return _phase; }
    bool IsDone() const { return _phase == Phase::Done; }
    const Levels::Config::LevelConfig* Level() const { return _level; }
    const Levels::Config::LevelStage* Stage() const { return _stage; }
    int StageIndex() const { return _stageIndex; }
    int CellsToPlace() const;

    World& world() const { return _world; }
    TweezersScreen& Tweezers() const { return *_tweezersScreen; }
    TweezersScreenUI& Hud() const { return *_hud; }
    IronScreen& Ironing() const { return *_ironScreen; }
    Camera& OutputCamera() const { return _rig.camera; }
    VirtualCamera& BeadsCamera() const { return *_camera; }
    CameraTargetGroup& TargetGroup() const { return *_targetGroup; }
    Profile::PlayerProfile& Profile() { return _profile; }
    PrefabsSettings& Skins() { return _prefabsSettings; }
    AudioController& Audio() const { return *_audioController; }
    const PlaceholdersMatrix& Board() const { return _board; }
    GameObject* BeadContainer() const { return _beadContainer.Get(); }

    // What the stage reported.
    int Coins() const { return _coins; }
    const Profile::WrongStagesColors& WrongColors() const { return _wrongColors; }
    const BeadListPtr& PlacedBeads() const { return _placedBeads; }
    int PlacedCount() const { return _placedCount; }

private:
    void BuildBackdrop();
    void BuildScreens();
    void BuildBoard();
    void PlaceEarlierStages();
    void FramePicture();
    void StartTweezersStage();
    void CameraTransitionCompleteHandler(Ref<VirtualCamera> fromCamera, Ref<VirtualCamera> toCamera);
    void TweezersStageCompleteHandler(BeadListPtr placedBeads, Profile::WrongStagesColors wrong, int coins);
    void IronScreenCompleteHandler();
    void PlayConfetti();

    World& _world;
    CameraRig _rig;
    Profile::PlayerProfile _profile;
    PrefabsSettings _prefabsSettings;
    HapticController _hapticController;
    AudioController* _audioController = nullptr;
    GameObject* _screenObject = nullptr;
    VirtualCamera* _camera = nullptr;
    CameraTargetGroup* _targetGroup = nullptr;
    TweezersScreenUI* _hud = nullptr;
    TweezersScreen* _tweezersScreen = nullptr;
    IronScreen* _ironScreen = nullptr;
    GameObject* _confetti = nullptr;
    EventToken _arrivalToken, _tweezersToken, _ironToken;

    const Levels::Config::LevelConfig* _level = nullptr;
    const Levels::Config::LevelStage* _stage = nullptr;
    int _stageIndex = -1;
    int _levelIndex = -1;
    Phase _phase = Phase::Idle;
    Ref<GameObject> _beadContainer;
    PlaceholdersMatrix _board;
    int _coins = 0;
    int _placedCount = 0;
    Profile::WrongStagesColors _wrongColors;
    BeadListPtr _placedBeads;
};

}  // namespace Pegloom::App
