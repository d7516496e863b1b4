/*
 * Runs the stage in which an iron melts the placed beads. StartStage takes over the bead list,
 * places an iron and subscribes to the beads; each collision then strikes one bead off that list,
 * and the one that empties it sends the iron away and ends the stage. Injection has to come before
 * StartStage, since without the prefab settings no iron is made. The first press hides the prompt
 * and is remembered for the stages that follow.
 */
#include "crafting/iron_screen.h"

#include <algorithm>

#include "platform/frame_loop.h"
#include "platform/tweening.h"

namespace Pegloom {

void IronScreen::Inject(Container& container) {
    Inject(container.Resolve<PrefabsSettings>(), container.Resolve<HapticController>(),
           container.Resolve<AudioController>());
}

void IronScreen::Inject(PrefabsSettings& prefabsSettings, HapticController& hapticController,
                        AudioController& audioController) {
    _prefabsSettings = &prefabsSettings;
    _hapticController = &hapticController;
    _audioController = &audioController;
}

void IronScreen::StartStage(const PlaceholdersMatrix& placeholdersMatrix, BeadListPtr placedBeads,
                            Vec3 cameraPosition) {
    _placedBeads = placedBeads ? std::move(placedBeads) : std::make_shared<BeadList>();
    // A bead that no longer exists can never melt and would keep the stage from ever ending.
    std::erase_if(*_placedBeads, [](const Ref<Bead>& bead) { return !bead; });

    _iron.Reset();
    GameObject* prefab = _prefabsSettings ? _prefabsSettings->IronPrefab() : nullptr;
    if (prefab) {
        GameObject& object = world().scene().Instantiate(*prefab, &transform());
        _iron = object.GetComponent<Iron>();
        // The iron takes its x from the camera, its height from this object and its depth from the
        // first cell of the last row; without such a cell it keeps the depth it was instantiated
        // with.
        float height = transform().Position().y;
        float depth = object.transform().Position().z;
        int lastRow = placeholdersMatrix.RowsCount() - 1;
        if (lastRow >= 0 && placeholdersMatrix.ColumnsCount() > 0)
            if (GameObject* cell = placeholdersMatrix(lastRow, 0).Get())
                depth = cell->transform().Position().z;
        object.transform().SetPosition({cameraPosition.x, height, depth});
        // The target has the iron's own x and height, so the iron faces the camera's depth but
        // stays level.
        object.transform().LookAt({cameraPosition.x, height, cameraPosition.z});
        if (_iron) {
            _iron->Activate(_hapticController, _audioController.Get());
            KeepOnBoard(*_iron, placeholdersMatrix);
            if (!_pressedThisSession) _iron->OnPress.Subscribe(this, &IronScreen::FirstPressHandler);
        }
    }
    if (_prompt && !_pressedThisSession) _prompt->Show();
    for (const Ref<Bead>& bead : *_placedBeads)
        bead->OnIronCollision.Subscribe(this, &IronScreen::BeadCollisionHandler);
    if (_placedBeads->empty()) Leave();
}

// The board's cells and a margin round them, seen from above.
void IronScreen::KeepOnBoard(Iron& iron, const PlaceholdersMatrix& board) {
    constexpr float kFar = 1e30f;
    Vec2 min{kFar, kFar}, max{-kFar, -kFar};
    for (int r = 0; r < board.RowsCount(); ++r)
        for (int c = 0; c < board.ColumnsCount(); ++c)
            if (GameObject* cell = board(r, c).Get()) {
                Vec3 p = cell->transform().Position();
                min = {std::min(min.x, p.x), std::min(min.y, p.z)};
                max = {std::max(max.x, p.x), std::max(max.y, p.z)};
            }
    // Without a live cell min and max still hold their starting values, min above max, and no
    // bounds are set.
    if (min.x > max.x) return;
    // Cells centred from -2 to 2 on an axis give bounds from -3 to 3.
    iron.SetBounds(min - Vec2{kBoardMargin, kBoardMargin}, max + Vec2{kBoardMargin, kBoardMargin});
}

void IronScreen::FirstPressHandler() {
    _pressedThisSession = true;
    if (Iron* iron = _iron.Get()) iron->OnPress.Unsubscribe(this, &IronScreen::FirstPressHandler);
    if (_prompt) _prompt->Hide();
}

void IronScreen::BeadCollisionHandler(Bead& bead) {
    if (_hapticController) _hapticController->Haptic(HapticKind::LightImpact);
    bead.OnIronCollision.Unsubscribe(this, &IronScreen::BeadCollisionHandler);
    auto it = std::find(_placedBeads->begin(), _placedBeads->end(), &bead);
    if (it != _placedBeads->end()) _placedBeads->erase(it);
    // A melted bead keeps its melted look on the board until the board goes.
    if (_placedBeads->empty()) Leave();
}

void IronScreen::Leave() {
    if (_prompt) _prompt->Hide();
    Ref<IronScreen> self(this);
    Iron* iron = _iron.Get();
    // With no iron there is nothing to animate, so completion is raised at once, for an empty list
    // even before StartStage returns.
    if (!iron) {
        if (OnStageComplete.HasListeners()) OnStageComplete.Raise();
        return;
    }
    iron->Deactivate();
    TweenManager& tweens = world().tweens();
    Transform& t = iron->transform();
    Vec3 local = t.LocalPosition();
    SequencePtr leave = tweens.NewSequence();
    leave->Append(tweens.LocalMove(t, {local.x, 0, local.z}, kLiftTime));
    leave->Append(tweens.LocalMoveZ(t, kLeaveDepth, kLeaveTime));
    leave->SetEase(Ease::OutQuad);
    Ref<GameObject> object(iron->gameObject());
    // This runs 1.2 seconds later, after lift and slide, when the screen or the iron may be gone;
    // hence the Refs and the tests on them.
    leave->OnComplete([self, object] {
        if (object) object->scene().Destroy(*object);
        if (self && self->OnStageComplete.HasListeners()) self->OnStageComplete.Raise();
    });
}

}  // namespace Pegloom
