/*
 * Show copies a level template into the scene, starts its preview and rebuilds the list of targets
 * that the camera group then receives; Hide destroys the copy. _levelPrefab links the two: Show
 * sets it and Hide finds the model through it. CollectTargets reads it as well, so it has to be
 * set first.
 */
#include "screens/level_preview.h"

#include "platform/frame_loop.h"

namespace Pegloom::Screens {

namespace {

// A layer belongs to a single object and does not pass down, so the recursion visits each
// descendant.
void SetLayer(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (Transform* child : object.transform().Children()) SetLayer(child->gameObject(), layer);
}

}  // namespace

void LevelPreview::Remap(const CloneMap& map) {
    map.Remap(_cameraTargetGroup);
    map.Remap(_placeholder);
}

void LevelPreview::Show(const GameObject& levelTemplate) {
    _cameraTargets.clear();
    gameObject().SetActive(true);
    GameObject& model = world().scene().Instantiate(levelTemplate, _placeholder.Get());
    _levelPrefab = model.GetComponent<Levels::Config::LevelPrefab>();
    SetLayer(model, kLayer);
    // Without the component there are no beads to collect, so the group keeps its earlier targets.
    if (!_levelPrefab) return LogLine("level preview: \"" + model.Name() + "\" has no LevelPrefab");
    _levelPrefab->PlayPreviewAnimation();
    CollectTargets();
    if (CameraTargetGroup* group = _cameraTargetGroup.Get()) group->targets = _cameraTargets;
}

// Every bead, stage by stage, row by row, then the model's own extra targets as they are.
void LevelPreview::CollectTargets() {
    for (const Common::MeshRenderersMatrix& stage : _levelPrefab->StagesMatrices())
        for (int row = 0; row < stage.RowsCount(); ++row)
            for (int column = 0; column < stage.ColumnsCount(); ++column)
                if (MeshRenderer* renderer = stage(row, column).Get())
                    _cameraTargets.push_back({&renderer->transform(), 1, kBeadRadius});
    for (const CameraTarget& target : _levelPrefab->AdditionalCameraTargets())
        _cameraTargets.push_back(target);
}

void LevelPreview::Hide() {
    // Empty after an earlier Hide, so a second call destroys nothing.
    if (Levels::Config::LevelPrefab* model = _levelPrefab.Get()) world().scene().Destroy(model->gameObject());
    _levelPrefab = nullptr;
}

}  // namespace Pegloom::Screens
