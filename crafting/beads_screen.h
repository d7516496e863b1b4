#pragma once
#include <optional>

#include "crafting/iron_screen.h"
#include "crafting/placeholders_matrix.h"
#include "crafting/tweezers_screen.h"
#include "levels/level_config.h"
#include "levels/levels_list.h"
#include "platform/container.h"
#include "platform/events.h"
#include "platform/publisher_kit.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/virtual_cameras.h"
#include "profile/i_profile_provider.h"
#include "profile/level_result.h"
#include "services/audio_controller.h"
#include "services/camera_controller.h"
#include "services/haptic_controller.h"
#include "services/rewarded_ad_wrapper.h"

namespace Pegloom {

namespace Screens {
class RewardItemConfig;
}

// Plays a whole level on pegboards: blends the camera over the pegboard area and runs the stages in order,
// for each building a board (or keeping the one it adds to), framing the picture, running the tweezers stage
// and, where the stage needs it, the ironing, with an advert break between the steps and confetti after each;
// then saves the level's result, grants a bonus level's reward, slides the board away and reports the coins.
class BeadsScreen : public ComponentOf<BeadsScreen>, public IInjectable {
public:
    // Where the screen is, for whoever watches it play (a bot, a test, a screenshot).
    enum class Phase { Idle, Arriving, Placing, Ironing, Leaving, Done };

    static constexpr float kBoardSlideFrom = -5;
    static constexpr float kBoardSlideTo = 10;
    static constexpr float kBoardSlideTime = 0.3f;

    // (coins earned, the level); raised when a level is finished and its board has left.
    Event<int, const Levels::Config::LevelConfig*> OnLevelComplete;
    // (the level); raised when a whole level is started.
    Event<const Levels::Config::LevelConfig*> OnLevelStart;

    // What the scene authors: the camera's target group and the camera, the two stage runners, the
    // confetti, and how far above the beads' tops the iron rests.
    struct Authored {
        CameraTargetGroup* cameraTargetGroup = nullptr;
        VirtualCamera* camera = nullptr;
        TweezersScreen* tweezersScreen = nullptr;
        IronScreen* ironScreen = nullptr;
        GameObject* confetti = nullptr;
        float ironClearance = 0.18f;
    };

    BeadsScreen() = default;
    explicit BeadsScreen(const Authored& authored);
    BeadsScreen(const BeadsScreen& o);

    void Inject(Container& container) override;
    void Inject(Levels::LevelsList& levelsList, Profile::IProfileProvider& profileProvider,
                CameraController& cameraController, AudioController& audioController,
                HapticController& hapticController, RewardedAdWrapper& rewardedAdWrapper,
                IPublisherKit& publisherKit);

    // Plays the level; `rewardItemConfig` is the reward entry of a bonus level won as a reward, else null.
    void StartLevel(const Levels::Config::LevelConfig& levelConfig,
                    const Screens::RewardItemConfig* rewardItemConfig = nullptr);

    // One stage of a level on its own, as the level would reach it: a board with the finished beads of the
    // earlier stages it adds to, the tweezers stage, then the ironing when the stage needs it; no advert
    // breaks, nothing saved. A second call before the camera has arrived replaces the first.
    void StartSingleStage(const Levels::Config::LevelConfig& levelConfig, int stageIndex);

    // A new board for a stage of the level under the screen's object, its cells centred on it: row 0 at
    // the smallest depth, a cell pitch of the level's bead size apart.
    void CreateNewField(const Levels::Config::LevelConfig& levelConfig,
                        const Levels::Config::LevelStage& stage);
    // Slides the board out and destroys it with everything on it, then runs `onComplete`; nothing (and no
    // follow-up) without a board.
    void RemoveBeadContainer(std::function<void()> onComplete = {});

    Phase GetPhase() const { return _phase; }
    const Levels::Config::LevelConfig* Level() const { return _levelConfig; }
    int StageIndex() const { return _stageIndex; }
    const Levels::Config::LevelStage* Stage() const;
    int CoinsCount() const { return _coinsCount; }
    // The wrong colours of every stage played so far, one entry per stage.
    const std::optional<Profile::LevelResult>& LevelResult() const { return _levelResult; }
    // The beads the last tweezers stage placed, newest first (the ironing takes them off as they melt),
    // and how many it reported.
    const BeadListPtr& PlacedBeads() const { return _placedBeads; }
    int PlacedBeadsCount() const { return _placedBeadsCount; }
    const PlaceholdersMatrix& BeadFieldMatrix() const { return _beadFieldMatrix; }
    GameObject* BeadContainer() const { return _beadContainer.Get(); }
    VirtualCamera& ScreenCamera() const { return *_camera; }
    TweezersScreen& Tweezers() const { return *_tweezersScreen; }
    IronScreen& Ironing() const { return *_ironScreen; }

    void OnCreate() override;
    void OnDestroy() override;
    void Remap(const CloneMap& map) override;

private:
    void BeginLevel(const Levels::Config::LevelConfig& levelConfig);
    void CameraTransitionCompleteHandler(Ref<VirtualCamera> fromCamera, Ref<VirtualCamera> toCamera);
    void StartNextStage();
    void FinishLevel();
    void StartIroning(BeadListPtr placedBeads);
    // An advert break: `next` runs when the advert has gone, or at once when none is shown.
    void Break(const char* placement, std::function<void()> next);
    void SlideInNewField(const Levels::Config::LevelStage& stage);
    void PlaceEarlierStages();
    void StartTweezersStage(const Levels::Config::LevelStage& stage);
    void FramePicture(const Levels::Config::LevelStage& stage);
    Rect PlacingWindow() const;
    void FrameWithin(Rect window);
    void TweezersStageCompleteHandler(BeadListPtr placedBeads, Profile::WrongStagesColors wrongStagesColors,
                                      int coinsCount);
    void IronScreenCompleteHandler();
    void PlayConfetti();
    void UnsubscribeAll();

    Levels::LevelsList* _levelsList = nullptr;
    Profile::IProfileProvider* _profileProvider = nullptr;
    CameraController* _cameraController = nullptr;
    AudioController* _audioController = nullptr;
    HapticController* _hapticController = nullptr;
    RewardedAdWrapper* _rewardedAdWrapper = nullptr;
    IPublisherKit* _publisherKit = nullptr;

    Ref<CameraTargetGroup> _cameraTargetGroup;
    Ref<VirtualCamera> _camera;
    Ref<TweezersScreen> _tweezersScreen;
    Ref<IronScreen> _ironScreen;
    Ref<GameObject> _confetti;
    float _ironClearance = 0.18f;
    CameraTarget _initialCameraTarget;

    const Levels::Config::LevelConfig* _levelConfig = nullptr;
    int _levelIndex = -1;
    int _stageIndex = -1;
    int _coinsCount = 0;
    Ref<GameObject> _beadContainer;
    PlaceholdersMatrix _beadFieldMatrix;
    std::optional<Profile::LevelResult> _levelResult;
    const Screens::RewardItemConfig* _rewardItemConfig = nullptr;
    bool _singleStage = false;
    BeadListPtr _placedBeads;
    int _placedBeadsCount = 0;
    Phase _phase = Phase::Idle;
    EventToken _arrivalToken, _tweezersToken, _ironToken;
};

}  // namespace Pegloom
