#pragma once
#include <memory>
#include <vector>

#include "levels/level_config.h"
#include "levels/level_content.h"
#include "levels/level_prefab.h"
#include "platform/animation.h"
#include "platform/rendering.h"
#include "platform/scene.h"

namespace Pegloom {

// The finished piece of every level as a template, built from the level's own stages so its renderer
// matrices match the pictures cell for cell: one plate per stage played, a bead per cell in the palette
// material of the cell, fused into rounded squares where the board was ironed.
//
// The piece stands up like a fridge magnet: the picture in the xy plane with row 0 at the bottom, its face
// towards -z (a camera looking down +z sees it the right way round), its origin at the centre of its beads,
// and scaled so that its larger side is kModelSize whatever the board size. Stages that add to an earlier
// board share that board's plate area; each further board joins the piece below the ones before it,
// centred across.
//
// Its animator idles until asked: "CraftAnimation" brings the plates in from apart and settles the piece
// in kCraftTime, ending with the event that completes it; "Preview" sways it gently, looping.
class LevelModelBuilder {
public:
    static constexpr float kModelSize = 1;
    // The craft animation's length; its completion event comes at the very end.
    static constexpr float kCraftTime = 1.3f;
    static constexpr float kPreviewTime = 6;
    // Tessellation of the model's beads: they are drawn far smaller than on the board.
    static constexpr int kBeadSegments = 14;
    static constexpr int kBeadCornerSteps = 2;

    // The two looks of a bead at one pitch, shared by every model that uses it.
    struct BeadMeshes {
        float pitch = 0;
        MeshPtr fused;  // melted flat onto a rounded-square pad
        MeshPtr loose;  // the upright tube of a board never ironed
    };

    explicit LevelModelBuilder(Scene& scene) : _scene(scene) {}

    // Gives every level of the content (regular and bonus) that has no model yet its model.
    static void Install(Scene& scene, const Levels::LevelContent& content);

    // The model of one level as a template, its LevelPrefab on the root; the level is not changed.
    Levels::Config::LevelPrefab& Build(const Levels::Config::LevelConfig& level);

private:
    const BeadMeshes& MeshesFor(float pitch);
    const ClipPtr& PreviewClip();

    Scene& _scene;
    std::vector<BeadMeshes> _meshes;
    ClipPtr _previewClip;
};

}  // namespace Pegloom
