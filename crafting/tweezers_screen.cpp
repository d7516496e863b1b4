/*
 * Runs the stage in which the player fills the board bead by bead. StartStage prepares pools,
 * tweezers and painted cells, then ShowBoxes hangs a row of colour boxes in the camera's view. A
 * box hit leads to PlaceNextBead, which sends a pooled bead to the current cell, judges its colour
 * and moves on to the next cell to fill; Rollback takes the same path backwards. _placedBeads and
 * _placements keep step, one entry for each bead, and _stageBeadsCount tells how many at their end
 * belong to the current stage. When no cell is left, CompleteStage reports the result.
 */
#include "crafting/tweezers_screen.h"

#include <algorithm>

#include "crafting/box_row_placement.h"
#include "crafting/board_cell.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "platform/virtual_cameras.h"

namespace Pegloom {

namespace {

constexpr float kBoxStartDepth = -5;
constexpr float kBoxSlideTime = 0.2f;
constexpr float kBoxSlideStagger = 0.1f;
constexpr float kLeaveDistance = 10;
constexpr float kLeaveTime = 0.6f;
constexpr float kCoinGrowTime = 0.3f;
constexpr float kCoinSpinTime = 0.3f;
constexpr float kCoinRiseHeight = 10;
constexpr float kCoinRiseTime = 0.6f;

TweenPtr Eased(TweenPtr tween, Ease ease) {
    tween->SetEase(ease);
    return tween;
}

// The vertical field of view of what the box row hangs from: the beads screen's virtual camera in the
// game, a plain camera in a test.
float FieldOfView(const Transform& camera) {
    if (const auto* lens = camera.gameObject().GetComponent<VirtualCamera>()) return lens->fieldOfView;
    if (const auto* plain = camera.gameObject().GetComponent<Camera>()) return plain->fieldOfView;
    return 60;
}

}  // namespace

void TweezersScreen::Inject(Container& container) {
    Inject(container.Resolve<PrefabsSettings>(), container.Resolve<HapticController>(),
           container.Resolve<AudioController>());
}

void TweezersScreen::Inject(PrefabsSettings& prefabsSettings, HapticController& hapticController,
                            AudioController& audioController) {
    _prefabsSettings = &prefabsSettings;
    _hapticController = &hapticController;
    _audioController = &audioController;
}

void TweezersScreen::OnCreate() {
    _placedBeads.clear();
    _placements.clear();
    _endedPlacements = 0;
    if (_tweezersScreenUI) _tweezersScreenUI->UndoAction.Subscribe(this, &TweezersScreen::Rollback);
}

// The copies waiting in the pools go with the screen; those handed out stay where they are.
void TweezersScreen::OnDestroy() {
    for (const Ref<ObjectPool>& pool : _pools)
        if (pool) world().scene().Destroy(pool->gameObject());
    _pools.clear();
}

// --- stage ---------------------------------------------------------------------------------------------

void TweezersScreen::StartStage(const Levels::Config::LevelConfig& levelConfig,
                                const Levels::Config::LevelStage& stage,
                                const PlaceholdersMatrix& placeholdersMatrix, int levelIndex) {
    _coinsCount = 0;
    _perfectBonusCounter = 0;
    // Only the addresses of the config and the stage are kept, so both must live as long as they
    // are played.
    _levelConfig = &levelConfig;
    _stage = &stage;
    _placeholdersMatrix = placeholdersMatrix;
    _levelIndex = levelIndex;
    _beadsMovement.emplace(stage.Pixels().RowsCount(), stage.Pixels().ColumnsCount());
    _wrongStagesColors = Profile::WrongStagesColors();
    // The lists of placed beads are not cleared here: beads of earlier stages may stay at the
    // front, and this count marks where the new stage's begin.
    _stageBeadsCount = 0;
    _stageComplete = false;
    FillPools(levelConfig, stage);

    // Tweezers still held from the stage before are used again.
    if (!_tweezers && _prefabsSettings) {
        if (GameObject* prefab = _prefabsSettings->TweezersPrefab()) {
            GameObject& tweezers = world().scene().Instantiate(*prefab);
            if (GameObject* first = Cell(0, 0))
                tweezers.transform().SetPosition(first->transform().Position() + Vec3::Left());
            _tweezers = &tweezers;
        }
    }
    PaintField();
    // A stage with no bead to place completes at once, but only after the HUD is up, so that a handler
    // that hides the HUD has the last word.
    bool found = MoveToNextNotEmptyPosition(_currentRow, _currentColumn, false);
    if (found) UpdateTweezersPosition();
    if (_tweezersScreenUI) _tweezersScreenUI->Show();
    if (!found) CompleteStage();
}

// Everything the stage will place, made before it starts: a bead for each cell, room in the lists and
// in each cell for its bead (and one more, placed again while an undone bead still flies home), and the
// coins a bonus may have in the air at once.
void TweezersScreen::FillPools(const Levels::Config::LevelConfig& levelConfig,
                               const Levels::Config::LevelStage& stage) {
    auto cells = static_cast<std::size_t>(stage.Pixels().GetNonEmptyCellsCount());
    // The lists may already hold earlier beads, so the new room is added to their present size.
    _placedBeads.reserve(_placedBeads.size() + cells);
    _placements.reserve(_placements.size() + cells);
    const Levels::Config::LevelBeadsSettings* settings = levelConfig.LevelBeadsSettings();
    GameObject* bead = settings ? settings->BeadPrefab().Get() : nullptr;
    // With no bead prefab this stays null, and PlaceNextBead then places nothing.
    _beadPool = bead ? &PoolOf(*bead) : nullptr;
    if (_beadPool) _beadPool->Reserve(cells);
    if (GameObject* coin = _prefabsSettings ? _prefabsSettings->CoinPrefab() : nullptr)
        PoolOf(*coin).Reserve(kCoinsAhead);
}

// Finds a pool by the address of its original, so two stages with the same bead prefab share one
// pool. Entries whose pool has been destroyed are swept out only when a new pool has to be made.
ObjectPool& TweezersScreen::PoolOf(const GameObject& original) {
    for (const Ref<ObjectPool>& pool : _pools)
        if (pool && pool->Original() == &original) return *pool;
    std::erase_if(_pools, [](const Ref<ObjectPool>& pool) { return !pool; });
    ObjectPool& pool = ObjectPool::Create(world().scene(), original);
    _pools.emplace_back(&pool);
    return pool;
}

void TweezersScreen::PaintField() {
    const Common::ColorsMatrix& pixels = _stage->Pixels();
    const auto& palette = _levelConfig->Palette();
    const auto& symbols = _levelConfig->Symbols();
    for (int row = 0; row < pixels.RowsCount(); ++row) {
        for (int column = 0; column < pixels.ColumnsCount(); ++column) {
            int value = pixels(row, column);
            if (value == Common::ColorsMatrix::Empty) continue;
            GameObject* cell = Cell(row, column);
            // The 2 stands for the cell's bead and the extra one that FillPools describes.
            if (cell) cell->transform().ReserveChildren(cell->transform().ChildCount() + 2);
            BoardCell* boardCell = cell ? cell->GetComponent<BoardCell>() : nullptr;
            // A value with no palette entry leaves the cell unpainted, but the cell still gets its
            // turn, since the walk over the board skips only Empty.
            if (!boardCell || value < 0 || value >= static_cast<int>(palette.size()) || !palette[value])
                continue;
            auto at = static_cast<std::size_t>(value);
            boardCell->PaintHint(palette[at]->GetColor(),
                                 at < symbols.size() ? symbols[at] : Common::BeadSymbol::Dot);
        }
    }
}

void TweezersScreen::ShowBoxes(Transform& cameraTransform) {
    // A stage that had nothing to place is over already; boxes now would place beads nowhere.
    if (_stageComplete || !_stage || !_levelConfig) return;
    // Nor does a second call: the empty stage's completion handler may have started the next stage and
    // shown its boxes before its own caller gets here.
    if (_boxContainer) return;
    const std::vector<int>& subPalette = _stage->SubPalette();
    int n = static_cast<int>(subPalette.size());
    _boxes.clear();
    Scene& scene = world().scene();
    GameObject& container = scene.CreateObject("Box Container");
    _boxContainer = &container;

    // The row is laid out on the screen and carried into the camera's view, so that the boxes' hit areas
    // meet edge to edge on the screen, whatever its size and insets.
    BoxRowPlacement row(StageLayout(world().screen()), FieldOfView(cameraTransform), n, BeadBox::kModelWidth);
    float scale = row.BoxScale();

    const Levels::Config::LevelBeadsSettings* settings = _levelConfig->LevelBeadsSettings();
    GameObject* prefab = settings ? settings->BoxPrefab().Get() : nullptr;
    TweenManager& tweens = world().tweens();
    Ref<TweezersScreen> self(this);
    for (int i = 0; i < n && prefab; ++i) {
        GameObject& object = scene.Instantiate(*prefab, Vec3::Zero(), Quat::Identity());
        object.transform().SetParent(&container.transform(), false);
        object.transform().SetLocalPosition({row.BoxX(i), 0, kBoxStartDepth});
        object.transform().SetLocalScale({scale, scale, scale});
        BeadBox* box = object.GetComponent<BeadBox>();
        if (box) {
            box->FitHitArea(row.HitAreaRotation(), row.HitAreaSize());
            box->Init(PaletteMaterial(i), PaletteSymbol(i));
            // The index caught here is the box's place in the sub-palette, the same numbering that
            // OfferedIndex returns and PlaceNextBead compares with.
            box->OnBoxHit.Subscribe([self, i] {
                if (self) self->PlaceNextBead(i);
            });
        }
        // Added even when null, so that a place in the list always equals the sub-palette index;
        // users of the list test for null.
        _boxes.emplace_back(box);
        // Each box sets off 0.1 seconds after the one before: with 5 boxes the last starts at 0.4
        // and rests at 0.6.
        tweens.LocalMoveZ(object.transform(), BoxRowPlacement::kRestDepth, kBoxSlideTime)
            ->SetDelay(kBoxSlideStagger * static_cast<float>(i));
    }
    // The pose is set while the container has no parent; attaching it with false then keeps these
    // numbers as its pose relative to the camera.
    container.transform().SetPosition(row.ContainerPosition());
    container.transform().SetRotation(row.ContainerRotation());
    container.transform().SetParent(&cameraTransform, false);
}

void TweezersScreen::Hide() {
    if (_tweezersScreenUI) _tweezersScreenUI->Hide();
    // Only the lists are emptied; nothing here destroys the beads themselves.
    _placedBeads.clear();
    _placements.clear();
    _endedPlacements = 0;
    _stageBeadsCount = 0;
    // Forgotten at once, so a stage started while they still fly off gets tweezers of its own.
    if (GameObject* tweezers = _tweezers.Get()) {
        Ref<GameObject> leaving(tweezers);
        Transform& t = tweezers->transform();
        Eased(world().tweens().Move(t, t.Position() + Vec3::Forward() * kLeaveDistance, kLeaveTime),
              Ease::OutQuad)
            ->OnComplete([leaving] {
                if (leaving) leaving->scene().Destroy(*leaving);
            });
    }
    _tweezers.Reset();
}

// Drops the beads under `board`, and those that no longer exist, from both lists, which are
// rebuilt side by side so that an index still means the same bead in each. This stage's beads are
// the last _stageBeadsCount entries: with 10 beads, 4 of them from this stage, they are entries 6
// to 9, and if only entry 7 goes the count becomes 3.
void TweezersScreen::RemoveBeadsOf(const GameObject& board) {
    BeadList kept;
    std::vector<std::weak_ptr<Sequence>> keptPlacements;
    int stageKept = 0;
    int firstOfStage = static_cast<int>(_placedBeads.size()) - _stageBeadsCount;
    for (int i = 0; i < static_cast<int>(_placedBeads.size()); ++i) {
        auto at = static_cast<std::size_t>(i);
        Bead* bead = _placedBeads[at].Get();
        if (!bead || bead->transform().IsChildOf(board.transform())) continue;
        kept.emplace_back(bead);
        keptPlacements.push_back(_placements[at]);
        if (i >= firstOfStage) ++stageKept;
    }
    _placedBeads.swap(kept);
    _placements.swap(keptPlacements);
    // The entries have shifted, so the search for ended placements starts again from the front.
    _endedPlacements = 0;
    _stageBeadsCount = stageKept;
}

// --- placing -------------------------------------------------------------------------------------------

GameObject* TweezersScreen::Cell(int row, int column) const {
    if (row < 0 || column < 0 || row >= _placeholdersMatrix.RowsCount() ||
        column >= _placeholdersMatrix.ColumnsCount())
        return nullptr;
    return _placeholdersMatrix(row, column).Get();
}

// Goes in two steps: the box index picks an entry of the stage's sub-palette, and that entry is an
// index into the level's palette. With a sub-palette of {4, 1}, box 0 takes palette entry 4.
MaterialPtr TweezersScreen::PaletteMaterial(int boxIndex) const {
    const std::vector<int>& subPalette = _stage->SubPalette();
    if (boxIndex < 0 || boxIndex >= static_cast<int>(subPalette.size())) return nullptr;
    int paletteIndex = subPalette[static_cast<std::size_t>(boxIndex)];
    const auto& palette = _levelConfig->Palette();
    if (paletteIndex < 0 || paletteIndex >= static_cast<int>(palette.size())) return nullptr;
    return palette[static_cast<std::size_t>(paletteIndex)];
}

std::optional<Common::BeadSymbol> TweezersScreen::PaletteSymbol(int boxIndex) const {
    const std::vector<int>& subPalette = _stage->SubPalette();
    if (boxIndex < 0 || boxIndex >= static_cast<int>(subPalette.size())) return std::nullopt;
    // A negative entry turns into a huge unsigned number here, so the one range test below catches
    // it too.
    auto paletteIndex = static_cast<std::size_t>(subPalette[static_cast<std::size_t>(boxIndex)]);
    const auto& symbols = _levelConfig->Symbols();
    if (paletteIndex >= symbols.size()) return std::nullopt;
    return symbols[paletteIndex];
}

// The way back, from a palette index to the first box that offers it: with {4, 1}, colour 1 gives
// box 1, and colour 7 gives -1.
int TweezersScreen::OfferedIndex(int paletteIndex) const {
    const std::vector<int>& subPalette = _stage->SubPalette();
    auto it = std::find(subPalette.begin(), subPalette.end(), paletteIndex);
    return it == subPalette.end() ? -1 : static_cast<int>(it - subPalette.begin());
}

int TweezersScreen::RightBoxIndex() const {
    if (!_stage || !IsPlacing()) return -1;
    return OfferedIndex(_stage->Pixels()(_currentRow, _currentColumn));
}

// Places a bead from box `index` on the current cell; a negative index asks for the right box, as
// the key shortcut does. The checks come before any list or count changes, so an early return
// leaves the stage as it was. A wrong colour is placed too, but it is recorded and breaks the
// perfect run.
void TweezersScreen::PlaceNextBead(int index) {
    // ShowBoxes sets the container only while a stage is running and CompleteStage lets go of it,
    // so this also keeps out keys pressed before there is a stage to read.
    if (!_boxContainer) return;
    int right = OfferedIndex(_stage->Pixels()(_currentRow, _currentColumn));
    if (index < 0) index = right;
    // The shortcut on a colour no box offers has no box to take a bead from.
    if (index < 0 || index >= static_cast<int>(_boxes.size()) || !_boxes[static_cast<std::size_t>(index)])
        return;
    GameObject* cell = Cell(_currentRow, _currentColumn);
    ObjectPool* pool = _beadPool.Get();
    if (!cell || !pool) return;

    Vec3 from = _boxes[static_cast<std::size_t>(index)]->transform().Position();
    GameObject* taken = pool->Take(from, Quat::Identity());
    if (!taken) return;
    GameObject& object = *taken;
    // The bead belongs to its cell from the start, which is how RemoveBeadsOf finds it, but it
    // keeps its world position because its flight begins at the box.
    object.transform().SetParent(&cell->transform(), true);
    Bead* bead = object.GetComponent<Bead>();
    if (!bead) {
        ObjectPool::Release(pool, object);
        return;
    }
    _placedBeads.emplace_back(bead);
    ++_stageBeadsCount;

    Vec3 target = cell->transform().Position();
    TweenManager& tweens = world().tweens();
    // Kept in a member so that UpdateTweezersPosition, reached at the end of this call, can join
    // the tweezers' jump to it.
    _tweezersSequence = tweens.NewSequence();
    LetGoOfEndedPlacements();
    _placements.emplace_back(_tweezersSequence);
    TweenPtr jump = bead->Jump(target + Vec3::Up() * kBeadLift);
    // Over its cell the bead hides the cell's symbol; an undo before then kills the jump.
    Ref<BoardCell> covered(cell->GetComponent<BoardCell>());
    jump->OnComplete([covered] {
        if (covered) covered->SetCovered(true);
    });
    _tweezersSequence->Append(jump);
    Ref<AudioController> audio = _audioController;
    HapticController* haptics = _hapticController;
    TweenPtr drop = tweens.MoveY(object.transform(), target.y, kBeadDropTime);
    // A wrong bead jiggles once it has landed.
    Ref<Bead> wrong(index != right ? bead : nullptr);
    drop->OnComplete([audio, haptics, wrong] {
        if (audio) audio->PlayBead();
        if (haptics) haptics->Haptic(HapticKind::MediumImpact);
        if (wrong) wrong->Wobble();
    });
    _tweezersSequence->Append(drop);
    bead->SetMaterial(PaletteMaterial(index));

    // A right bead either earns coins or counts toward the bonus, not both: the bead that fills
    // the bar starts the bonus, and the next right one is the first to pay.
    if (index != right) {
        ResetPerfectBonus();
        // The colour is stored as a palette index, not as the box's index.
        _wrongStagesColors.WrongBeadColors().push_back(
            {_currentRow, _currentColumn, _stage->SubPalette()[static_cast<std::size_t>(index)]});
    } else if (_perfectBonusActive) {
        FlyCoin(target);
        // Counted whether or not a coin object could be had; FlyCoin is only the show.
        _coinsCount += kCoinsPerBonusBead;
    } else {
        CountPerfectBonus();
    }
    // This comes last because it may raise the stage's completion, which hands out the beads,
    // wrong colours and coins updated above.
    MoveToTheNextPosition();
}

// Placements end in the order they began. A sequence's memory goes back to the tweens' pool only once no
// handle is left, not even a weak one.
void TweezersScreen::LetGoOfEndedPlacements() {
    // Undo may have made the list shorter than the part already let go.
    _endedPlacements = std::min(_endedPlacements, _placements.size());
    // Goes on from where the last call stopped: with 5 entries, the first 3 ended and 2 of those
    // already let go, it resets entry 2 and stops at entry 3. Entries are emptied but not removed,
    // so the list keeps step with _placedBeads.
    while (_endedPlacements < _placements.size() && _placements[_endedPlacements].expired())
        _placements[_endedPlacements++].reset();
}

void TweezersScreen::FlyCoin(Vec3 target) {
    GameObject* prefab = _prefabsSettings ? _prefabsSettings->CoinPrefab() : nullptr;
    ObjectPool* coins = prefab ? &PoolOf(*prefab) : nullptr;
    if (GameObject* coin = coins ? coins->Take(target, Quat::Identity()) : nullptr) {
        Transform& t = coin->transform();
        t.SetLocalScale(Vec3::Zero());
        TweenManager& tweens = world().tweens();
        // Growth, spin and rise start together. The coin is full size after 0.3 seconds, while two
        // turns of 0.3 and the rise both end at 0.6, when it goes back to its pool.
        SequencePtr flight = tweens.NewSequence();
        flight->Append(Eased(tweens.Scale(t, 1, kCoinGrowTime), Ease::OutBack));
        TweenPtr spin = tweens.RotateAround(t, Vec3::Up(), 360, kCoinSpinTime);
        spin->SetLoops(2, LoopType::Restart);
        flight->Join(spin);
        flight->Join(tweens.LocalMoveY(t, kCoinRiseHeight, kCoinRiseTime));
        Ref<GameObject> flying(coin);
        Ref<ObjectPool> home(coins);
        flight->OnComplete([flying, home] {
            if (flying) ObjectPool::Release(home.Get(), *flying);
        });
    }
    // The sound plays even when no coin could be taken.
    if (_audioController) _audioController->PlayCoin();
}

// Steps the movement one way until it stands on a cell the stage fills, and writes that cell to
// `row` and `column`. If the walk goes filled, empty, empty, filled, one call leads from the first
// to the fourth. On false the two hold 0, 0 or the last empty cell passed, which is no place for a
// bead.
bool TweezersScreen::MoveToNextNotEmptyPosition(int& row, int& column, bool backward) {
    row = 0;
    column = 0;
    if (!_beadsMovement || !_stage) return false;
    const Common::ColorsMatrix& pixels = _stage->Pixels();
    while (true) {
        bool moved = backward ? _beadsMovement->Rollback() : _beadsMovement->MoveNext();
        if (!moved) return false;
        _beadsMovement->GetCurrentPosition(row, column);
        if (pixels(row, column) != Common::ColorsMatrix::Empty) return true;
    }
}

void TweezersScreen::MoveToTheNextPosition() {
    if (MoveToNextNotEmptyPosition(_currentRow, _currentColumn, false))
        UpdateTweezersPosition();
    else
        CompleteStage();
}

void TweezersScreen::UpdateTweezersPosition() {
    // Comes before the early return, so that the undo button is right even without tweezers. It
    // goes by this stage's count because the list may still hold beads of earlier stages.
    if (_tweezersScreenUI) _tweezersScreenUI->UpdateUndo(_stageBeadsCount > 0);
    GameObject* tweezers = _tweezers.Get();
    GameObject* cell = Cell(_currentRow, _currentColumn);
    if (!tweezers || !cell) return;
    TweenPtr jump = world().tweens().Jump(tweezers->transform(),
                                          cell->transform().Position() + Vec3::Up() * kTweezersLift,
                                          kTweezersJumpPower, 1, kTweezersJumpTime);
    jump->SetEase(Ease::OutQuad);
    // Only a placement's sequence built in this same step is still open: the tweezers then leave with
    // the bead's final drop. Otherwise the jump plays on its own.
    if (_tweezersSequence) _tweezersSequence->Join(jump);
}

void TweezersScreen::CompleteStage() {
    _stageComplete = true;
    for (const Ref<BeadBox>& box : _boxes)
        if (box) box->Deactivate();
    if (GameObject* container = _boxContainer.Get()) {
        Ref<GameObject> leaving(container);
        Transform& t = container->transform();
        Eased(world().tweens().Move(t, t.Position() + Vec3::Back() * kLeaveDistance, kLeaveTime),
              Ease::OutQuad)
            ->OnComplete([leaving] {
                if (leaving) leaving->scene().Destroy(*leaving);
            });
    }
    // Let go at once, while the row is still flying off: that shuts out further placing and undo,
    // and lets ShowBoxes hang a new row for the next stage.
    _boxContainer.Reset();
    // Nothing is left that undo could place again.
    _stageBeadsCount = 0;
    if (_tweezersScreenUI) _tweezersScreenUI->UpdateUndo(false);
    if (!OnStageComplete.HasListeners()) return;
    // A list of its own with the last placed bead first, so a receiver can empty it without
    // touching _placedBeads. Beads of earlier stages that are still held are in it too.
    auto beads = std::make_shared<BeadList>(_placedBeads.rbegin(), _placedBeads.rend());
    // Nothing may follow this, since a handler can start the next stage from inside the call.
    OnStageComplete.Raise(beads, _wrongStagesColors, _coinsCount);
}

// --- perfect bonus -------------------------------------------------------------------------------------

void TweezersScreen::CountPerfectBonus() {
    // If the target is 10, the fourth right bead in a row fills the bar to 0.4 and the tenth
    // starts the bonus.
    ++_perfectBonusCounter;
    if (_tweezersScreenUI)
        _tweezersScreenUI->UpdatePerfectBonusBar(static_cast<float>(_perfectBonusCounter) /
                                                 static_cast<float>(_perfectBonusTargetCount));
    if (_perfectBonusCounter != _perfectBonusTargetCount) return;
    _perfectBonusCounter = 0;
    _perfectBonusActive = true;
    if (_tweezersScreenUI) _tweezersScreenUI->ShowPerfectBonus(_perfectBonusDuration);
    _perfectBonusCoroutine = StartRoutine(PerfectBonusCoroutine());
}

Routine TweezersScreen::PerfectBonusCoroutine() {
    // Once the wait is over, right beads count toward the next bonus again instead of earning
    // coins.
    co_await WaitSeconds(_perfectBonusDuration);
    _perfectBonusActive = false;
}

void TweezersScreen::ResetPerfectBonus() {
    // Left running, the old wait would cut short a later bonus: with 10 seconds of bonus, broken
    // at 4 and earned again at 7, it would end the new one at 10, after only 3.
    if (_perfectBonusCoroutine) StopRoutine(_perfectBonusCoroutine);
    _perfectBonusCounter = 0;
    if (_tweezersScreenUI) _tweezersScreenUI->UpdatePerfectBonusBar(0);
    _perfectBonusActive = false;
}

// --- undo and keys -------------------------------------------------------------------------------------

void TweezersScreen::Rollback() {
    // The count keeps undo off beads of earlier stages, and the container keeps it off a stage
    // that is over. An undo also breaks the perfect run, even when the bead was right.
    if (_placedBeads.empty() || !_boxContainer || _stageBeadsCount <= 0) return;
    ResetPerfectBonus();
    Ref<Bead> bead = _placedBeads.back();
    _placedBeads.pop_back();
    // A placement still under way would yet land the bead with its click and move the tweezers on.
    if (SequencePtr placing = _placements.back().lock()) placing->Kill();
    _placements.pop_back();
    // Without this, UpdateTweezersPosition below would join the tweezers' jump to the killed
    // sequence instead of letting it play on its own.
    _tweezersSequence.reset();
    --_stageBeadsCount;
    if (bead) bead->Rollback(_beadPool.Get());
    // The movement stood on the next cell to fill, so going back over any empty cells reaches the
    // cell of the undone bead. The uncovering and the wrong-colour check below both need that
    // position.
    MoveToNextNotEmptyPosition(_currentRow, _currentColumn, true);
    if (GameObject* cell = Cell(_currentRow, _currentColumn))
        if (auto* boardCell = cell->GetComponent<BoardCell>()) boardCell->SetCovered(false);
    std::vector<Profile::WrongBeadColor>& wrong = _wrongStagesColors.WrongBeadColors();
    // Wrong colours are recorded in placing order, so only the last record can belong to the
    // undone bead.
    if (!wrong.empty() && wrong.back().Row == _currentRow && wrong.back().Column == _currentColumn)
        wrong.pop_back();
    UpdateTweezersPosition();
}

void TweezersScreen::OnUpdate() {
    const Input& input = world().input();
    bool control = input.KeyHeld(Key::LeftControl);
    // A key alone acts once, on release; with left Control held it acts on each update while it is
    // down. Space wins when both keys apply.
    if (input.KeyReleasedThisFrame(Key::Space) || (control && input.KeyHeld(Key::Space)))
        PlaceNextBead(-1);
    else if (input.KeyReleasedThisFrame(Key::Backspace) || (control && input.KeyHeld(Key::Backspace)))
        Rollback();
}

}  // namespace Pegloom
