/*
 * Runs one stage as a chain of callbacks. Play sends the camera on its way, its arrival builds the
 * board and slides it in, the end of the slide starts the tweezers stage, and that stage's
 * completion either ends the run or hands the beads to the ironing. _phase tells which step is
 * current and is set before each step starts, as a step may finish inside its own start call. The
 * constructor builds the backdrop, camera, HUD and tool screens once; a board is built for each
 * arrival. The cells stored in _board link the parts: earlier beads hang on them, the camera
 * frames them and both tool screens receive them.
 */
#include "app/stage_harness.h"

#include <cmath>

#include "app/templates/audio_builder.h"
#include "app/templates/bead_templates.h"
#include "app/templates/tool_templates.h"
#include "app/templates/tweezers_hud_builder.h"
#include "platform/physics.h"
#include "platform/tweening.h"

namespace Pegloom::App {

namespace {

constexpr float kCameraFieldOfView = 65;
// The board starts 5 units along negative X from its resting place and slides to 0.
constexpr float kBoardSlideFrom = -5;
constexpr float kBoardSlideTime = 0.3f;
// How far above the beads' tops the iron rests: less than its down height, so a pressed iron reaches them.
constexpr float kIronClearance = ToolTemplates::kIronDownHeight * 0.6f;

// Multiplies the settings in place, so a second call compounds: 0.8 twice gives 0.64. Gravity
// takes the speed factor, which keeps the timing of an arc (speed / gravity) and scales its height
// (speed squared / gravity) by that same factor.
void ScaleEffect(ParticleSystem& p, float size, float speed) {
    p.settings.sizeMin *= size;
    p.settings.sizeMax *= size;
    p.settings.speedMin *= speed;
    p.settings.speedMax *= speed;
    p.settings.gravity = p.settings.gravity * speed;
    p.settings.radius *= size;
}

}  // namespace

StageHarness::StageHarness(World& world)
    : _world(world),
      _rig(BuildCameraRig(world.scene())),
      _prefabsSettings(ToolTemplates::BuildPrefabsSettings(world.scene())),
      _hapticController(world.haptics()) {
    // The profile goes into the skins and the haptics before BuildScreens passes both on to the
    // tool screens.
    _prefabsSettings.Inject(_profile);
    _hapticController.Inject(_profile);
    BuildBackdrop();
    BuildScreens();
}

// The handlers hold `this`, and the screens live on in the world.
StageHarness::~StageHarness() {
    _rig.controller.OnCameraTransitionComplete.Unsubscribe(_arrivalToken);
    _tweezersScreen->OnStageComplete.Unsubscribe(_tweezersToken);
    _ironScreen->OnStageComplete.Unsubscribe(_ironToken);
}

void StageHarness::BuildBackdrop() {
    Scene& scene = _world.scene();
    _rig.camera.clearColor = Color::Hex(0xfde2e4);

    GameObject& sun = scene.CreateObject("Sun");
    Light& light = sun.AddComponent<Light>();
    light.color = Color::Hex(0xfff4e6);
    light.intensity = 0.7f;
    light.shadowStrength = 0.35f;
    sun.transform().SetEulerAngles({62, -30, 0});

    // Warm paper with faint dots under the board.
    auto paper = Texture::Generate(1024, 1024, [](float u, float v) {
        Color c = Lerp(Color::Hex(0xfde2e4), Color::Hex(0xfff1e6), v);
        // Splits the texture into 80 by 80 tiles and measures from each tile's middle: u = 0.00625
        // gives 0.5 - 0.5 = 0, the centre of the first dot column. The 0.1 radius is in tiles; at
        // 1024 / 80 = 12.8 pixels a tile, a dot is about 1.3 pixels in radius.
        float du = std::fmod(u * 80, 1.0f) - 0.5f, dv = std::fmod(v * 80, 1.0f) - 0.5f;
        return std::sqrt(du * du + dv * dv) < 0.1f ? Lerp(c, Color::White(), 0.3f) : c;
    });
    GameObject& table = scene.CreateObject("Table");
    auto& sprite = table.AddComponent<SpriteRenderer>(paper, Vec2{200, 200});
    MaterialPtr m = sprite.GetMaterial();
    // Lit, so that the sun made above shades the paper.
    m->SetUnlit(false);
    m->SetTransparent(false);
    m->SetSmoothness(0.05f);
    sprite.castShadows = false;
    // Lies 0.4 below the height of the board's cells, turned 90 degrees about X to be flat beneath
    // them.
    table.transform().SetPosition({0, -0.4f, 0});
    table.transform().SetEulerAngles({90, 0, 0});
}

void StageHarness::BuildScreens() {
    Scene& scene = _world.scene();
    // Comes before the tool screens, since both are injected with this controller.
    _audioController = &AudioBuilder::Build(scene);
    _audioController->Inject(_profile);

    _screenObject = &scene.CreateObject("Beads Screen");
    GameObject& cameraObject = scene.CreateObject("Beads Camera", &_screenObject->transform());
    _targetGroup = &cameraObject.AddComponent<CameraTargetGroup>();
    // Stands in for the picture while the camera travels: no cell exists until it arrives, and
    // FramePicture later swaps this target for real cells.
    GameObject& initialTarget = scene.CreateObject("Board Area", &_screenObject->transform());
    _targetGroup->targets = {{&initialTarget.transform(), 1, 6}};
    // Switched off before the virtual camera is added, so building the screens does not bring it
    // in; Play does that through EnableCamera.
    cameraObject.SetActive(false);
    _camera = &cameraObject.AddComponent<VirtualCamera>();
    _camera->fieldOfView = kCameraFieldOfView;
    _camera->framing = _targetGroup;
    // Straight down: the iron then faces the way it is dragged.
    cameraObject.transform().SetPosition({0, 6, 0});
    cameraObject.transform().SetEulerAngles({90, 0, 0});

    _hud = &TweezersHudBuilder::Build(scene);
    GameObject& tweezersObject = scene.CreateObject("Tweezers Screen");
    _tweezersScreen = &tweezersObject.AddComponent<TweezersScreen>(_hud);
    _tweezersScreen->Inject(_prefabsSettings, _hapticController, *_audioController);
    // Subscribed once here and not in Play, so playing another stage does not add a second handler
    // that would count the coins twice.
    _tweezersToken = _tweezersScreen->OnStageComplete.Subscribe(
        [this](BeadListPtr beads, Profile::WrongStagesColors wrong, int coins) {
            TweezersStageCompleteHandler(std::move(beads), std::move(wrong), coins);
        });

    GameObject& ironObject = scene.CreateObject("Iron Screen");
    _ironScreen = &ironObject.AddComponent<IronScreen>();
    _ironScreen->Inject(_prefabsSettings, _hapticController, *_audioController);
    _ironToken = _ironScreen->OnStageComplete.Subscribe([this] { IronScreenCompleteHandler(); });

    // Sized for a board seen from a few units away.
    _confetti = &ParticleEffects::ConfettiBurst(scene);
    std::vector<ParticleSystem*> effects;
    _confetti->GetComponentsInChildren(effects);
    // Done once at build time, because ScaleEffect changes the settings for good.
    for (ParticleSystem* p : effects) ScaleEffect(*p, 0.8f, 0.8f);
}

int StageHarness::CellsToPlace() const {
    // Zero until the first Play has chosen a stage.
    return _stage ? _stage->Pixels().GetNonEmptyCellsCount() : 0;
}

void StageHarness::Play(const Levels::Config::LevelConfig& level, int stageIndex, int levelIndex) {
    // A Play before the camera has arrived for the last one replaces it: one arrival, one board.
    _rig.controller.OnCameraTransitionComplete.Unsubscribe(_arrivalToken);
    _arrivalToken = {};
    // Level and stage are kept as pointers, so the caller's level must outlive the play.
    // stageIndex must name one of its stages.
    _level = &level;
    _stageIndex = stageIndex;
    _levelIndex = levelIndex;
    _stage = &level.LevelStages().at(static_cast<std::size_t>(stageIndex));
    // The level exposes its settings as const, but Install writes to them, so the change is seen
    // by whoever else reads this level.
    if (auto* settings = const_cast<Levels::Config::LevelBeadsSettings*>(level.LevelBeadsSettings())) {
        BeadTemplates::Install(_world.scene(), *settings);
        // The clearance is 0.6 of the iron's down height, so a full press would carry it 0.4 of
        // that height past the bead tops.
        _ironScreen->transform().SetPosition(
            {0, BeadTemplates::BeadHeight(settings->BeadSize()) + kIronClearance, 0});
        // About a bead's spacing works best for the trigger grid; set while no trigger exists yet.
        if (PhysicsWorld::Of(_world).ColliderCount() == 0)
            PhysicsWorld::Of(_world).SetCellSize(settings->BeadSize());
    }
    _phase = Phase::Arriving;
    // Subscribed before EnableCamera, so an arrival reported from inside that call is not missed.
    _arrivalToken = _rig.controller.OnCameraTransitionComplete.Subscribe(
        [this](Ref<VirtualCamera> from, Ref<VirtualCamera> to) {
            CameraTransitionCompleteHandler(from, to);
        });
    _rig.controller.EnableCamera(*_camera);
}

// Takes the next finished transition as the arrival, whichever cameras took part. It unsubscribes
// first, so a later transition cannot build a second board.
void StageHarness::CameraTransitionCompleteHandler(Ref<VirtualCamera>, Ref<VirtualCamera>) {
    _rig.controller.OnCameraTransitionComplete.Unsubscribe(_arrivalToken);
    _arrivalToken = {};
    // The order matters: earlier beads are parented to the cells BuildBoard creates, and the cells
    // to the container, so moving the container carries them all.
    BuildBoard();
    PlaceEarlierStages();
    Transform& board = _beadContainer->transform();
    board.SetLocalPosition({kBoardSlideFrom, 0, 0});
    // The tweezers stage waits for the slide to end, so it starts with the cells at their final
    // places.
    _world.tweens().LocalMoveX(board, 0, kBoardSlideTime)->SetEase(Ease::OutQuad).OnComplete([this] {
        StartTweezersStage();
    });
}

void StageHarness::BuildBoard() {
    Scene& scene = _world.scene();
    GameObject& container = scene.CreateObject("Bead Container", &_screenObject->transform());
    _beadContainer = &container;
    const Common::ColorsMatrix& pixels = _stage->Pixels();
    int rows = pixels.RowsCount(), columns = pixels.ColumnsCount();
    // Sized even when there is no board prefab. The cells then stay empty, which the methods
    // reading them here check for.
    _board = PlaceholdersMatrix(rows, columns);
    const auto* settings = _level->LevelBeadsSettings();
    GameObject* prefab = settings ? settings->BoardPrefab().Get() : nullptr;
    float s = settings ? settings->BeadSize() : 1;
    for (int r = 0; r < rows && prefab; ++r) {
        for (int c = 0; c < columns; ++c) {
            GameObject& cell = scene.Instantiate(*prefab, Vec3::Zero(), Quat::Identity());
            cell.transform().SetParent(&container.transform(), false);
            // Centres the grid on the container, columns along X and rows along Z. With a bead
            // size of 1 and 4 columns, X runs -1.5, -0.5, 0.5, 1.5.
            cell.transform().SetLocalPosition(
                {(s - s * static_cast<float>(columns)) * 0.5f + s * static_cast<float>(c), 0,
                 (s - s * static_cast<float>(rows)) * 0.5f + s * static_cast<float>(r)});
            _board(r, c) = &cell;
        }
    }
}

// A stage that adds to the board of earlier ones is shown on top of their finished beads.
void StageHarness::PlaceEarlierStages() {
    const auto& stages = _level->LevelStages();
    // Walks back to the stage that began this board. If stages 1 and 2 both add to the one before,
    // playing stage 2 gives first = 0; a stage that adds to nothing gives first = _stageIndex, and
    // the loop below does not run.
    int first = _stageIndex;
    while (first > 0 && stages[static_cast<std::size_t>(first)].AddToPreviousStage()) --first;
    const auto* settings = _level->LevelBeadsSettings();
    GameObject* prefab = settings ? settings->BeadPrefab().Get() : nullptr;
    if (!prefab) return;
    bool ironedLater = false;
    // Goes from newest to oldest, so one ironing also marks the stages beneath it. If only stage 1
    // of 0 and 1 needs ironing, both show ironed; if only stage 0 does, stage 1 stays unironed.
    // Skipped stages add neither beads nor ironing.
    for (int i = _stageIndex - 1; i >= first; --i) {
        const auto& stage = stages[static_cast<std::size_t>(i)];
        if (stage.SkipStage()) continue;
        ironedLater = ironedLater || stage.NeedsIroning();
        const Common::ColorsMatrix& pixels = stage.Pixels();
        // Bounded by both matrices, as an earlier stage may differ in size from the one being
        // played.
        for (int r = 0; r < pixels.RowsCount() && r < _board.RowsCount(); ++r) {
            for (int c = 0; c < pixels.ColumnsCount() && c < _board.ColumnsCount(); ++c) {
                int value = pixels(r, c);
                GameObject* cell = _board(r, c).Get();
                // Negative values carry no bead, and a value past the palette has no material to
                // show.
                if (value < 0 || !cell || value >= static_cast<int>(_level->Palette().size())) continue;
                GameObject& bead = _world.scene().Instantiate(*prefab, &cell->transform());
                if (Bead* b = bead.GetComponent<Bead>())
                    b->SetMaterial(_level->Palette()[static_cast<std::size_t>(value)]);
                if (ironedLater)
                    if (auto* animator = bead.GetComponent<Animator>()) animator->SetFloat(Bead::Progress, 1);
            }
        }
    }
}

// Points the camera at the coloured part of the board instead of all of it. An empty matrix leaves
// the targets as they were.
void StageHarness::FramePicture() {
    const Common::ColorsMatrix& pixels = _stage->Pixels();
    int rows = pixels.RowsCount(), columns = pixels.ColumnsCount();
    if (rows == 0 || columns == 0) return;
    int firstRow = pixels.GetFirstOpaqueRow(), lastRow = pixels.GetLastOpaqueRow();
    int firstColumn = pixels.GetFirstOpaqueColumn(), lastColumn = pixels.GetLastOpaqueColumn();
    // No opaque cell was found, so the whole board is framed.
    if (firstRow < 0) {
        firstRow = firstColumn = 0;
        lastRow = rows - 1;
        lastColumn = columns - 1;
    }
    // Leaves one cell of margin, held inside the board: on 10 rows a picture in rows 3 to 6 is
    // framed as 2 to 7, while one in rows 0 to 9 stays 0 to 9.
    int r0 = std::max(0, firstRow - 1), r1 = std::min(rows - 1, lastRow + 1);
    int c0 = std::max(0, firstColumn - 1), c1 = std::min(columns - 1, lastColumn + 1);
    _targetGroup->targets.clear();
    // The four corner cells are enough to span the rectangle.
    for (auto [r, c] : {std::pair{r0, c0}, std::pair{r1, c0}, std::pair{r0, c1}, std::pair{r1, c1}})
        if (GameObject* cell = _board(r, c).Get())
            _targetGroup->targets.push_back({&cell->transform(), 1, 0});
}

void StageHarness::StartTweezersStage() {
    FramePicture();
    _phase = Phase::Placing;
    _tweezersScreen->StartStage(*_level, *_stage, _board, _levelIndex);
    // StartStage may complete the stage before it returns, and the phase is then Ironing or Done;
    // the boxes are shown only if placing is still going on.
    if (_phase == Phase::Placing) _tweezersScreen->ShowBoxes(_camera->transform());
}

void StageHarness::TweezersStageCompleteHandler(BeadListPtr placedBeads, Profile::WrongStagesColors wrong,
                                                int coins) {
    // Coins add up over the stages played on this harness, while the wrong colours and the beads
    // are those of the latest one.
    _coins += coins;
    _wrongColors = std::move(wrong);
    _placedBeads = placedBeads;
    // Counted before the list goes to the ironing screen, so the number does not depend on what
    // becomes of the list there.
    _placedCount = static_cast<int>(placedBeads ? placedBeads->size() : 0);
    PlayConfetti();
    if (!_stage->NeedsIroning()) {
        _phase = Phase::Done;
        return;
    }
    // Set before the iron stage starts; set after it, this would overwrite a Done reported from
    // inside StartStage.
    _phase = Phase::Ironing;
    _tweezersScreen->Hide();
    // The camera now follows the placed beads themselves instead of the corner cells.
    _targetGroup->targets.clear();
    for (const Ref<Bead>& bead : *placedBeads)
        if (bead) _targetGroup->targets.push_back({&bead->transform(), 1, 1});
    _ironScreen->StartStage(_board, placedBeads, _camera->transform().Position());
}

void StageHarness::IronScreenCompleteHandler() {
    PlayConfetti();
    _phase = Phase::Done;
}

void StageHarness::PlayConfetti() {
    _audioController->PlayConfetti();
    // The burst starts half a unit above the board; if the board is gone it plays from its last
    // place.
    if (_beadContainer)
        _confetti->transform().SetPosition(_beadContainer->transform().Position() + Vec3{0, 0.5f, 0});
    _confetti->GetComponent<ParticleSystem>()->Play(true);
    _hapticController.Haptic(HapticKind::Success);
}

}  // namespace Pegloom::App
