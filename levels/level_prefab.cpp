/*
 * Recolours the beads of a finished level model and starts its animations. PaintWrongColors finds
 * each bead through RendererAt, which answers null for a cell the model lacks. Both Play methods
 * go through SetTrigger, and the end of the craft animation comes back through
 * CompleteCraftAnimation, which raises the event. A copy holds the original's references until
 * Remap replaces them.
 */
#include "levels/level_prefab.h"

#include <string>
#include <utility>

namespace Pegloom::Levels::Config {

namespace {

std::string CellName(const Profile::WrongBeadColor& bead) {
    return std::to_string(bead.Row) + " - " + std::to_string(bead.Column);
}

}  // namespace

LevelPrefab::LevelPrefab(Authored authored)
    : _stagesMatrices(std::move(authored.stagesMatrices)),
      _animator(std::move(authored.animator)),
      _additionalCameraTargets(std::move(authored.additionalCameraTargets)) {}

// Written out to leave the event out. A new field must be added here too, or copies get its
// default value.
LevelPrefab::LevelPrefab(const LevelPrefab& o)
    : ComponentOf(o),
      _stagesMatrices(o._stagesMatrices),
      _animator(o._animator),
      _additionalCameraTargets(o._additionalCameraTargets) {}

// Null means either a position outside the stage's matrix or a cell in it without a renderer.
MeshRenderer* LevelPrefab::RendererAt(std::size_t stage, int row, int column) const {
    if (stage >= _stagesMatrices.size()) return nullptr;
    const Common::MeshRenderersMatrix& matrix = _stagesMatrices[stage];
    if (row < 0 || row >= matrix.RowsCount() || column < 0 || column >= matrix.ColumnsCount()) return nullptr;
    return matrix(row, column).Get();
}

void LevelPrefab::PaintWrongColors(const LevelConfig& levelConfig,
                                   const std::vector<Profile::WrongStagesColors>& wrongStagesColors) {
    const std::vector<MaterialPtr>& palette = levelConfig.Palette();
    for (std::size_t stage = 0; stage < wrongStagesColors.size(); ++stage) {
        for (const Profile::WrongBeadColor& wrong : wrongStagesColors[stage].WrongBeadColors()) {
            MeshRenderer* renderer = RendererAt(stage, wrong.Row, wrong.Column);
            if (!renderer) {
                LogLine(CellName(wrong));
                continue;
            }
            // One bad entry is logged and skipped, so the remaining beads are still painted.
            if (wrong.ColorIndex < 0 || static_cast<std::size_t>(wrong.ColorIndex) >= palette.size()) {
                LogLine(CellName(wrong) + ": the level has no colour " + std::to_string(wrong.ColorIndex));
                continue;
            }
            renderer->SetMaterial(palette[static_cast<std::size_t>(wrong.ColorIndex)]);
        }
    }
}

void LevelPrefab::SetTrigger(int id) {
    Pegloom::Animator* animator = _animator.Get();
    // Without an animator nothing plays, and nothing here raises OnCraftAnimationComplete instead.
    if (!animator) return;
    animator->SetEnabled(true);
    animator->SetTrigger(id);
}

void LevelPrefab::PlayCraftAnimation() {
    SetTrigger(CraftAnimation);
}

void LevelPrefab::PlayPreviewAnimation() {
    SetTrigger(PreviewAnimation);
}

void LevelPrefab::CompleteCraftAnimation() {
    if (OnCraftAnimationComplete.HasListeners()) OnCraftAnimationComplete.Raise();
}

// Has to visit each reference the prefab stores, including those inside matrices and camera
// targets; a new reference field needs a line here.
void LevelPrefab::Remap(const CloneMap& map) {
    for (Common::MeshRenderersMatrix& matrix : _stagesMatrices)
        for (int r = 0; r < matrix.RowsCount(); ++r)
            for (int c = 0; c < matrix.ColumnsCount(); ++c) map.Remap(matrix(r, c));
    map.Remap(_animator);
    for (CameraTarget& target : _additionalCameraTargets) map.Remap(target.target);
}

}  // namespace Pegloom::Levels::Config
