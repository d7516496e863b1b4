#pragma once
#include <vector>

#include "levels/level_prefab.h"
#include "platform/scene.h"
#include "platform/virtual_cameras.h"

namespace Pegloom::Screens {

// A showcase of a level's finished model for a camera that frames a target group: the model is made
// under the placeholder on its own rendering layer, plays its preview, and every bead of it, then what
// the model asks for besides, becomes a target of the group.
class LevelPreview : public ComponentOf<LevelPreview> {
public:
    static constexpr int kLayer = 7;
    static constexpr float kBeadRadius = 0.3f;

    LevelPreview() = default;
    LevelPreview(CameraTargetGroup* cameraTargetGroup, Transform* placeholder)
        : _cameraTargetGroup(cameraTargetGroup), _placeholder(placeholder) {}
    // The copy frames its own group and shows nothing yet.
    LevelPreview(const LevelPreview& o)
        : ComponentOf(o), _cameraTargetGroup(o._cameraTargetGroup), _placeholder(o._placeholder) {}

    // `levelTemplate` carries a LevelPrefab on its root.
    void Show(const GameObject& levelTemplate);
    void Hide();

    Levels::Config::LevelPrefab* Model() const { return _levelPrefab.Get(); }

    void OnCreate() override { _cameraTargets.clear(); }
    void Remap(const CloneMap& map) override;

private:
    void CollectTargets();

    Ref<CameraTargetGroup> _cameraTargetGroup;
    Ref<Transform> _placeholder;
    std::vector<CameraTarget> _cameraTargets;
    Ref<Levels::Config::LevelPrefab> _levelPrefab;
};

}  // namespace Pegloom::Screens
