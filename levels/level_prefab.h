#pragma once
#include <vector>

#include "levels/level_config.h"
#include "levels/mesh_renderers_matrix.h"
#include "platform/animation.h"
#include "platform/events.h"
#include "platform/scene.h"
#include "platform/virtual_cameras.h"
#include "profile/wrong_stages_colors.h"

namespace Pegloom::Levels::Config {

// On the root of a level's finished model: the bead renderers of every stage, addressed like the stage's
// picture, the animator that plays the craft and the preview, and what a camera should frame besides the
// slot the model sits in. The engine type is spelt Pegloom::Animator in here: the accessor takes its name.
class LevelPrefab : public ComponentOf<LevelPrefab> {
public:
    static constexpr int CraftAnimation = Pegloom::Animator::StringToHash("CraftAnimation");
    static constexpr int PreviewAnimation = Pegloom::Animator::StringToHash("Preview");

    // Raised once the craft animation has played to its end.
    Event<> OnCraftAnimationComplete;

    struct Authored {
        // One per stage of the level, in stage order; skipped stages have one without renderers.
        std::vector<Common::MeshRenderersMatrix> stagesMatrices;
        Ref<Pegloom::Animator> animator;
        std::vector<CameraTarget> additionalCameraTargets;
    };

    LevelPrefab() = default;
    explicit LevelPrefab(Authored authored);
    // The event's subscribers stay with the original.
    LevelPrefab(const LevelPrefab& o);

    const std::vector<Common::MeshRenderersMatrix>& StagesMatrices() const { return _stagesMatrices; }
    Pegloom::Animator* Animator() const { return _animator.Get(); }
    const std::vector<CameraTarget>& AdditionalCameraTargets() const { return _additionalCameraTargets; }

    // Gives every wrong bead of stage i (entry i of the list) the colour that was placed there. A bead the
    // model does not have is logged as "ROW - COLUMN" and passed over.
    void PaintWrongColors(const LevelConfig& levelConfig,
                          const std::vector<Profile::WrongStagesColors>& wrongStagesColors);

    void PlayCraftAnimation();
    void PlayPreviewAnimation();
    // Called by the craft animation's last event; game code waits for OnCraftAnimationComplete instead.
    void CompleteCraftAnimation();

    void Remap(const CloneMap& map) override;

private:
    MeshRenderer* RendererAt(std::size_t stage, int row, int column) const;
    void SetTrigger(int id);

    std::vector<Common::MeshRenderersMatrix> _stagesMatrices;
    Ref<Pegloom::Animator> _animator;
    std::vector<CameraTarget> _additionalCameraTargets;
};

}  // namespace Pegloom::Levels::Config
