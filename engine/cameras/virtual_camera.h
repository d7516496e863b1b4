#pragma once
#include <cstdint>

#include "engine/cameras/camera_state.h"
#include "engine/cameras/camera_target_group.h"
#include "engine/cameras/framing_memo.h"
#include "engine/cameras/group_framing.h"
#include "engine/scene/component.h"

namespace Loom {

class VirtualCameraRegistry;

// A view the output camera can take. Its pose is its own transform; with a target group set, it keeps its
// view direction and moves its transform so the group fits the view. The brain makes the most recently
// activated one live.
class VirtualCamera : public ComponentOf<VirtualCamera> {
public:
    float fieldOfView = 60;
    float orthographicSize = 5;

    // Framing: leave empty for a camera that stays where its transform puts it.
    Ref<CameraTargetGroup> framing;
    GroupFraming framingSettings;
    // Seconds for the camera to cover most (63%) of the way to a new framing; 0 jumps at once.
    float damping = 0.4f;

    VirtualCamera() = default;
    VirtualCamera(const VirtualCamera& o);
    ~VirtualCamera() override;

    CameraState State() const;
    // Advanced by the brain while the camera is live, on scaled time. The first step after an
    // activation places a framing camera at once.
    void UpdateCamera(const GroupFraming::Lens& lens, float delta);
    std::uint64_t ActivationStamp() const { return _stamp; }

    void OnEnable() override;
    void OnDisable() override;
    void Remap(const CloneMap& map) override;

private:
    VirtualCameraRegistry* _registry = nullptr;
    std::uint64_t _stamp = 0;
    bool _snap = true;
    FramingMemo _memo;
};

}  // namespace Loom
