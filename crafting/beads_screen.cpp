/*
 * Leads a level through its stages, from the camera's arrival to the report of its end. A stage
 * slides in a board or reuses the standing one, is filled in the tweezers stage, is ironed if it
 * asks for that, and then gives way to the next. Events and tween completions drive these steps,
 * and _phase tells the stage handlers whether a report is meant for them. Coins and mistakes
 * gather in _coinsCount and _levelResult until FinishLevel hands them on. Inject and OnCreate must
 * have run before a level is started. Playing a single stage uses the same steps but stops after
 * that stage.
 */
#include "crafting/beads_screen.h"

#include <algorithm>
#include <utility>

#include "crafting/stage_layout.h"
#include "crafting/pegboard_base.h"
#include "platform/animation.h"
#include "platform/tweening.h"
#include "screens/reward_item_config.h"
#include "services/ad_placements.h"

namespace Pegloom {

BeadsScreen::BeadsScreen(const Authored& authored)
    : _cameraTargetGroup(authored.cameraTargetGroup),
      _camera(authored.camera),
      _tweezersScreen(authored.tweezersScreen),
      _ironScreen(authored.ironScreen),
      _confetti(authored.confetti),
      _ironClearance(authored.ironClearance) {}

// A copy is authored like the original and starts with nothing played.
BeadsScreen::BeadsScreen(const BeadsScreen& o)
    : ComponentOf(o),
      IInjectable(o),
      _levelsList(o._levelsList),
      _profileProvider(o._profileProvider),
      _cameraController(o._cameraController),
      _audioController(o._audioController),
      _hapticController(o._hapticController),
      _rewardedAdWrapper(o._rewardedAdWrapper),
      _publisherKit(o._publisherKit),
      _cameraTargetGroup(o._cameraTargetGroup),
      _camera(o._camera),
      _tweezersScreen(o._tweezersScreen),
      _ironScreen(o._ironScreen),
      _confetti(o._confetti),
      _ironClearance(o._ironClearance) {}

void BeadsScreen::Inject(Container& container) {
    Inject(container.Resolve<Levels::LevelsList>(), container.Resolve<Profile::IProfileProvider>(),
           container.Resolve<CameraController>(), container.Resolve<AudioController>(),
           container.Resolve<HapticController>(), container.Resolve<RewardedAdWrapper>(),
           container.Resolve<IPublisherKit>());
}

// Keeps plain pointers and owns none of the services, so they must outlive their use by the
// screen.
void BeadsScreen::Inject(Levels::LevelsList& levelsList, Profile::IProfileProvider& profileProvider,
                         CameraController& cameraController, AudioController& audioController,
                         HapticController& hapticController, RewardedAdWrapper& rewardedAdWrapper,
                         IPublisherKit& publisherKit) {
    _levelsList = &levelsList;
    _profileProvider = &profileProvider;
    _cameraController = &cameraController;
    _audioController = &audioController;
    _hapticController = &hapticController;
    _rewardedAdWrapper = &rewardedAdWrapper;
    _publisherKit = &publisherKit;
}

// The copy constructor takes over handles to the original's camera, stage runners and confetti;
// this swaps them for their counterparts in the clone. It has to happen before OnCreate, which
// subscribes to the stage runners through these handles.
void BeadsScreen::Remap(const CloneMap& map) {
    map.Remap(_cameraTargetGroup);
    map.Remap(_camera);
    map.Remap(_tweezersScreen);
    map.Remap(_ironScreen);
    map.Remap(_confetti);
}

void BeadsScreen::OnCreate() {
    // Kept because framing a picture or the beads to iron replaces the whole target list;
    // IronScreenCompleteHandler puts this target back.
    if (_cameraTargetGroup && !_cameraTargetGroup->targets.empty())
        _initialCameraTarget = _cameraTargetGroup->targets.front();
    if (_ironScreen)
        _ironToken = _ironScreen->OnStageComplete.Subscribe([this] { IronScreenCompleteHandler(); });
    if (_tweezersScreen)
        _tweezersToken = _tweezersScreen->OnStageComplete.Subscribe(
            [this](BeadListPtr beads, Profile::WrongStagesColors wrong, int coins) {
                TweezersStageCompleteHandler(std::move(beads), std::move(wrong), coins);
            });
}

// The handlers hold `this`; the stage runners and the camera controller may outlive the screen.
void BeadsScreen::OnDestroy() {
    UnsubscribeAll();
}

void BeadsScreen::UnsubscribeAll() {
    if (_cameraController) _cameraController->OnCameraTransitionComplete.Unsubscribe(_arrivalToken);
    if (_tweezersScreen) _tweezersScreen->OnStageComplete.Unsubscribe(_tweezersToken);
    if (_ironScreen) _ironScreen->OnStageComplete.Unsubscribe(_ironToken);
    _arrivalToken = _tweezersToken = _ironToken = {};
}

// Null before the first stage has been chosen (index -1) and for an index past the last stage, so
// callers must test it.
const Levels::Config::LevelStage* BeadsScreen::Stage() const {
    if (!_levelConfig || _stageIndex < 0) return nullptr;
    const auto& stages = _levelConfig->LevelStages();
    return _stageIndex < static_cast<int>(stages.size()) ? &stages[static_cast<std::size_t>(_stageIndex)]
                                                         : nullptr;
}

void BeadsScreen::BeginLevel(const Levels::Config::LevelConfig& levelConfig) {
    // A start before the camera has arrived for the last one replaces it: one arrival, one board.
    _cameraController->OnCameraTransitionComplete.Unsubscribe(_arrivalToken);
    _coinsCount = 0;
    _levelIndex = _levelsList ? _levelsList->GetLevelIndex(&levelConfig) : -1;
    // In place before EnableCamera below starts the transition it waits for.
    _arrivalToken = _cameraController->OnCameraTransitionComplete.Subscribe(
        [this](Ref<VirtualCamera> from, Ref<VirtualCamera> to) {
            CameraTransitionCompleteHandler(from, to);
        });
    _levelConfig = &levelConfig;
    // StartNextStage counts up before it looks, so -1 makes stage 0 the first one tried.
    _stageIndex = -1;
    _phase = Phase::Arriving;
    // The iron glides above the beads: their height plus the authored clearance, over the middle
    // of the board.
    if (const auto* settings = levelConfig.LevelBeadsSettings())
        _ironScreen->transform().SetPosition({0, settings->BeadHeight() + _ironClearance, 0});
    _cameraController->EnableCamera(*_camera);
    _levelResult.emplace(levelConfig.LevelName());
}

void BeadsScreen::StartLevel(const Levels::Config::LevelConfig& levelConfig,
                             const Screens::RewardItemConfig* rewardItemConfig) {
    _publisherKit->LevelStart(levelConfig.LevelName());
    _singleStage = false;
    _rewardItemConfig = rewardItemConfig;
    BeginLevel(levelConfig);
    OnLevelStart.Raise(&levelConfig);
}

// Plays one stage alone: no level start is reported or raised, and there is no reward item.
void BeadsScreen::StartSingleStage(const Levels::Config::LevelConfig& levelConfig, int stageIndex) {
    _singleStage = true;
    _rewardItemConfig = nullptr;
    BeginLevel(levelConfig);
    // After BeginLevel, which sets the index to -1 and makes a new result. For stage 2 the result
    // then gets two empty entries, so the mistakes of the played stage land at index 2.
    _stageIndex = stageIndex;
    // Stages before it count as played without a mistake.
    _levelResult->WrongStagesColors().resize(static_cast<std::size_t>(std::max(0, stageIndex)));
}

void BeadsScreen::CameraTransitionCompleteHandler(Ref<VirtualCamera>, Ref<VirtualCamera>) {
    // Good for one arrival: later camera transitions must not start a stage again.
    _cameraController->OnCameraTransitionComplete.Unsubscribe(_arrivalToken);
    _arrivalToken = {};
    if (!_singleStage) return StartNextStage();
    if (const Levels::Config::LevelStage* stage = Stage()) SlideInNewField(*stage);
}

// Moves on to the next stage that is not skipped, or ends the level when none is left. It is
// called on the camera's arrival and after each finished stage.
void BeadsScreen::StartNextStage() {
    const auto& stages = _levelConfig->LevelStages();
    while (true) {
        ++_stageIndex;
        if (_stageIndex == static_cast<int>(stages.size())) return FinishLevel();
        const Levels::Config::LevelStage& stage = stages[static_cast<std::size_t>(_stageIndex)];
        if (stage.SkipStage()) {
            // An empty entry for the skipped stage keeps the entries in step with the stage
            // indices.
            _levelResult->WrongStagesColors().emplace_back();
            continue;
        }
        // A skipped stage does not touch the board. If stage 1 is skipped and stage 2 adds to the
        // previous one, stage 2 goes on with the board of stage 0.
        if (_stageIndex > 0 && !stage.AddToPreviousStage()) RemoveBeadContainer();
        // RemoveBeadContainer clears the handle at once, so a board that is still sliding out does
        // not count here, and the new one slides in beside it.
        if (_beadContainer) return StartTweezersStage(stage);
        _phase = Phase::Arriving;
        return SlideInNewField(stage);
    }
}

void BeadsScreen::FinishLevel() {
    _phase = Phase::Leaving;
    // Saved before the board slides out, so the result does not depend on the animation reaching
    // its end.
    _profileProvider->SaveLevelResult(*_levelResult);
    if (_rewardItemConfig) _profileProvider->AddReward(std::string(_rewardItemConfig->RewardName()));
    // A last stage without ironing leaves its tweezers and HUD up; the level is over, so they go too.
    if (_tweezersScreen->Tweezers()) _tweezersScreen->Hide();
    // Copied for the callback, which runs after the slide, when _levelConfig may already name
    // another level.
    const Levels::Config::LevelConfig* level = _levelConfig;
    RemoveBeadContainer([this, level] {
        _phase = Phase::Done;
        OnLevelComplete.Raise(_coinsCount, level);
    });
}

// When the request returns false, next runs here, within the same call; otherwise it is left to
// the wrapper, which was handed it.
void BeadsScreen::Break(const char* placement, std::function<void()> next) {
    if (!_rewardedAdWrapper->TryShowInterstitial(_levelIndex, next, placement)) next();
}

void BeadsScreen::SlideInNewField(const Levels::Config::LevelStage& stage) {
    CreateNewField(*_levelConfig, stage);
    // Needs the cells that CreateNewField has just made, since the earlier beads become their
    // children.
    if (_singleStage) PlaceEarlierStages();
    Transform& board = _beadContainer->transform();
    board.SetLocalPosition({kBoardSlideFrom, 0, 0});
    // Points into the level's list of stages, so the config must stay alive and unchanged until
    // the slide ends.
    const Levels::Config::LevelStage* played = &stage;
    world().tweens().LocalMoveX(board, 0, kBoardSlideTime)->SetEase(Ease::OutQuad).OnComplete([this, played] {
        StartTweezersStage(*played);
    });
}

void BeadsScreen::CreateNewField(const Levels::Config::LevelConfig& levelConfig,
                                 const Levels::Config::LevelStage& stage) {
    Scene& scene = world().scene();
    GameObject& container = scene.CreateObject("Bead Container", &transform());
    _beadContainer = &container;
    const Common::ColorsMatrix& pixels = stage.Pixels();
    int rows = pixels.RowsCount(), columns = pixels.ColumnsCount();
    // Replaced before the prefab is checked, so a level without a board prefab does not keep the
    // cells of an earlier board.
    _beadFieldMatrix = PlaceholdersMatrix(rows, columns);
    const auto* settings = levelConfig.LevelBeadsSettings();
    GameObject* prefab = settings ? settings->BoardPrefab().Get() : nullptr;
    if (!prefab) return;
    float s = settings->BeadSize();
    if (GameObject* basePrefab = settings->BoardBasePrefab().Get()) {
        GameObject& base = scene.Instantiate(*basePrefab, &container.transform());
        if (auto* pegboard = base.GetComponent<PegboardBase>()) pegboard->Fit(rows, columns, s);
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            GameObject& cell = scene.Instantiate(*prefab, Vec3::Zero(), Quat::Identity());
            cell.transform().SetParent(&container.transform(), false);
            // Centres the grid on the container. With 4 columns of size 1 the first cell lies at
            // (1 - 4) * 0.5 = -1.5, and the others follow at -0.5, 0.5 and 1.5; rows run along z
            // in the same way.
            cell.transform().SetLocalPosition(
                {(s - s * static_cast<float>(columns)) * 0.5f + s * static_cast<float>(c), 0,
                 (s - s * static_cast<float>(rows)) * 0.5f + s * static_cast<float>(r)});
            _beadFieldMatrix(r, c) = &cell;
        }
    }
}

void BeadsScreen::RemoveBeadContainer(std::function<void()> onComplete) {
    GameObject* old = _beadContainer.Get();
    if (!old) return;
    // Cleared before the slide, so that StartNextStage can put up a new board while this one is
    // leaving.
    _beadContainer = {};
    _tweezersScreen->RemoveBeadsOf(*old);
    Ref<GameObject> leaving(old);
    world()
        .tweens()
        .LocalMoveX(old->transform(), kBoardSlideTo, kBoardSlideTime)
        ->SetEase(Ease::OutQuad)
        .OnComplete([this, leaving, onComplete = std::move(onComplete)] {
            // The board may have been destroyed during the slide, so its handle is tested again;
            // the follow-up runs in either case.
            if (leaving) world().scene().Destroy(*leaving.Get());
            if (onComplete) onComplete();
        });
}

// A stage that adds to the board of earlier ones is shown on top of their finished beads.
void BeadsScreen::PlaceEarlierStages() {
    const auto& stages = _levelConfig->LevelStages();
    // Goes back to the stage that began this board. If stages 1 and 2 both add to the previous
    // one, stage 2 leads to 0; if only stage 2 does, it leads to 1.
    int first = _stageIndex;
    while (first > 0 && stages[static_cast<std::size_t>(first)].AddToPreviousStage()) --first;
    const auto* settings = _levelConfig->LevelBeadsSettings();
    GameObject* prefab = settings ? settings->BeadPrefab().Get() : nullptr;
    if (!prefab) return;
    const auto& palette = _levelConfig->Palette();
    // The loop runs from the latest stage to the earliest, and once a stage with ironing is met
    // the flag stays set. So if stage 1 is ironed and stage 0 is not, the beads of both are shown
    // melted.
    bool ironedLater = false;
    for (int i = _stageIndex - 1; i >= first; --i) {
        const auto& stage = stages[static_cast<std::size_t>(i)];
        if (stage.SkipStage()) continue;
        ironedLater = ironedLater || stage.NeedsIroning();
        const Common::ColorsMatrix& pixels = stage.Pixels();
        // An earlier stage may differ in size from the one on the board; only the cells both have
        // are filled.
        int rows = std::min(pixels.RowsCount(), _beadFieldMatrix.RowsCount());
        int columns = std::min(pixels.ColumnsCount(), _beadFieldMatrix.ColumnsCount());
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                int value = pixels(r, c);
                GameObject* cell = _beadFieldMatrix(r, c).Get();
                // Leaves out empty pixels, which are negative, and colour numbers the palette does
                // not have.
                if (value < 0 || !cell || value >= static_cast<int>(palette.size())) continue;
                GameObject& bead = world().scene().Instantiate(*prefab, &cell->transform());
                if (Bead* b = bead.GetComponent<Bead>())
                    b->SetMaterial(palette[static_cast<std::size_t>(value)]);
                if (ironedLater)
                    if (auto* animator = bead.GetComponent<Animator>()) animator->SetFloat(Bead::Progress, 1);
            }
        }
    }
}

void BeadsScreen::StartTweezersStage(const Levels::Config::LevelStage& stage) {
    FramePicture(stage);
    // Set before StartStage, because an empty stage reports its end from inside that call and the
    // handler drops reports that come outside this phase.
    _phase = Phase::Placing;
    _tweezersScreen->StartStage(*_levelConfig, stage, _beadFieldMatrix, _levelIndex);
    // An empty stage has already completed inside StartStage.
    if (_phase == Phase::Placing) _tweezersScreen->ShowBoxes(_camera->transform());
}

// The picture's bounding box grown by one cell on each side, within the board, whole cells of it, in the
// part of the screen the HUD and the box row leave free.
void BeadsScreen::FramePicture(const Levels::Config::LevelStage& stage) {
    FrameWithin(PlacingWindow());
    const Common::ColorsMatrix& pixels = stage.Pixels();
    int rows = pixels.RowsCount(), columns = pixels.ColumnsCount();
    if (rows == 0 || columns == 0) return;
    int firstRow = pixels.GetFirstOpaqueRow(), lastRow = pixels.GetLastOpaqueRow();
    int firstColumn = pixels.GetFirstOpaqueColumn(), lastColumn = pixels.GetLastOpaqueColumn();
    // A picture without opaque pixels is framed as the whole board.
    if (firstRow < 0) {
        firstRow = firstColumn = 0;
        lastRow = rows - 1;
        lastColumn = columns - 1;
    }
    // In a board of 10 rows with a picture in rows 0 to 4, this gives rows 0 to 5: the row below 0
    // is cut off by the board's edge.
    int r0 = std::max(0, firstRow - 1), r1 = std::min(rows - 1, lastRow + 1);
    int c0 = std::max(0, firstColumn - 1), c1 = std::min(columns - 1, lastColumn + 1);
    const auto* settings = _levelConfig ? _levelConfig->LevelBeadsSettings() : nullptr;
    float halfCell = settings ? settings->BeadSize() * 0.5f : 0;
    _cameraTargetGroup->targets.clear();
    // The corner cells are enough to span the box. Half a cell around each keeps their outer edges
    // in view, not just their centres.
    for (auto [r, c] : {std::pair{r0, c0}, std::pair{r1, c0}, std::pair{r0, c1}, std::pair{r1, c1}})
        if (GameObject* cell = _beadFieldMatrix(r, c).Get())
            _cameraTargetGroup->targets.push_back({&cell->transform(), 1, halfCell});
}

// Screen pixels from the lower left: the safe area less the box row, the undo button over it and the top
// panel, and a margin, so that neither the HUD nor the screen's edges cut a bead.
Rect BeadsScreen::PlacingWindow() const {
    StageLayout layout(world().screen());
    Rect safe = layout.SafeArea();
    float margin = layout.Dp(StageLayout::kBoardMarginDp);
    float bottom = layout.BoxRow().y + layout.BoxRow().height;
    float top = safe.y + safe.height;
    if (TweezersScreenUI* hud = _tweezersScreen->UI()) {
        // The HUD is laid out first, so that the rectangles read next fit the current screen.
        hud->Arrange();
        Rect undo = hud->ShownUndoRect(), panel = hud->ShownTopRect();
        // A rectangle without height takes no room and must not move the edge.
        if (undo.height > 0) bottom = std::max(bottom, undo.y + undo.height);
        if (panel.height > 0) top = std::min(top, panel.y);
    }
    // With the undo button ending at 500, the panel starting at 1800 and a margin of 20, the
    // window starts at 520 and is 1800 - 500 - 40 = 1260 high, so it ends at 1780.
    return {safe.x + margin, bottom + margin, safe.width - 2 * margin, top - bottom - 2 * margin};
}

void BeadsScreen::FrameWithin(Rect window) {
    const Screen& screen = world().screen();
    // At least 1, so that a screen without a size does not lead to a division by zero.
    float w = static_cast<float>(std::max(1, screen.Width())),
          h = static_cast<float>(std::max(1, screen.Height()));
    auto& framing = _camera->framingSettings;
    // The window already leaves out what must stay free, so the camera adds no margin of its own.
    framing.margin = 0;
    // Fractions of the screen: a window starting at pixel 100 of 1000 gives 0.1.
    framing.windowMin = {window.x / w, window.y / h};
    framing.windowMax = {(window.x + window.width) / w, (window.y + window.height) / h};
}

void BeadsScreen::TweezersStageCompleteHandler(BeadListPtr placedBeads,
                                               Profile::WrongStagesColors wrongStagesColors, int coinsCount) {
    // The stage runners are the scene's; a stage this screen did not start is none of its business.
    if (_phase != Phase::Placing) return;
    _coinsCount += coinsCount;
    // One entry for each finished stage, in the order of play; together with the empty ones for
    // skipped stages, the position equals the stage index.
    if (_levelResult) _levelResult->WrongStagesColors().push_back(std::move(wrongStagesColors));
    _placedBeads = placedBeads;
    _placedBeadsCount = placedBeads ? static_cast<int>(placedBeads->size()) : 0;
    PlayConfetti();
    const Levels::Config::LevelStage* stage = Stage();
    bool ironing = stage && stage->NeedsIroning();
    // A stage played alone has no advert break and no successor: it is ironed at once or is done,
    // and its board stays.
    if (_singleStage) {
        if (!ironing) _phase = Phase::Done;
        if (ironing) StartIroning(placedBeads);
        return;
    }
    if (ironing)
        Break(AdPlacements::kIroningStarted, [this, placedBeads] { StartIroning(placedBeads); });
    else
        Break(AdPlacements::kStageCraftComplete, [this] { StartNextStage(); });
}

void BeadsScreen::StartIroning(BeadListPtr placedBeads) {
    _phase = Phase::Ironing;
    // The tweezers HUD goes first; the beads can then be framed in the whole safe area instead of
    // the smaller placing window.
    _tweezersScreen->Hide();
    FrameWithin(world().screen().SafeArea());
    _cameraTargetGroup->targets.clear();
    for (const Ref<Bead>& bead : *placedBeads)
        if (bead) _cameraTargetGroup->targets.push_back({&bead->transform(), 1, 1});
    _ironScreen->StartStage(_beadFieldMatrix, placedBeads, _camera->transform().Position());
}

void BeadsScreen::IronScreenCompleteHandler() {
    // Like the tweezers handler, this ignores a report that does not belong to a stage being
    // ironed for this screen.
    if (_phase != Phase::Ironing) return;
    _cameraTargetGroup->targets = {_initialCameraTarget};
    PlayConfetti();
    if (_singleStage) {
        _phase = Phase::Done;
        return;
    }
    // No advert break here: this stage had its break before the ironing.
    StartNextStage();
}

void BeadsScreen::PlayConfetti() {
    _audioController->PlayConfetti();
    // Half a unit above the board; without a board the effect plays where it was last placed.
    if (_beadContainer)
        _confetti->transform().SetPosition(_beadContainer->transform().Position() + Vec3{0, 0.5f, 0});
    if (auto* effect = _confetti->GetComponent<ParticleSystem>()) effect->Play(true);
    _hapticController->Haptic(HapticKind::Success);
}

}  // namespace Pegloom
