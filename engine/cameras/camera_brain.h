#pragma once
#include <memory>

#include "engine/cameras/camera_blend.h"
#include "engine/cameras/camera_blend_table.h"
#include "engine/core/event.h"
#include "engine/render/camera.h"

namespace Loom {

// Sits on the output camera's object and drives it, in its late step, from the live virtual camera: the
// most recently activated one. A switch blends as the table says or cuts.
//
// Notices, in this order, on every switch: OnCameraActivated(from, to), then OnCameraCut when the switch
// had no blend. The blend is already readable from inside OnCameraActivated. A switch is a cut when
// nothing was live before (start-up), when the table gives 0 s, and when the live camera was deactivated
// and activated again between two looks of the brain (from and to are then the same camera).
class CameraBrain : public ComponentOf<CameraBrain> {
public:
    Event<Ref<VirtualCamera>, Ref<VirtualCamera>> OnCameraActivated;
    Event<CameraBrain&> OnCameraCut;

    CameraBrain() = default;
    // A copy takes the blend table only; which camera is live is for each brain to find out.
    CameraBrain(const CameraBrain& o) : ComponentOf<CameraBrain>(o), _blends(o._blends) {}

    CameraBlendTable& Blends() { return _blends; }
    Camera* OutputCamera() const { return _outputCamera.Get(); }
    VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
    // The blend under way, or empty.
    std::shared_ptr<const CameraBlend> ActiveBlend() const { return _blend; }
    bool IsBlending() const { return _blend != nullptr; }

    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void Switch(VirtualCamera* to, bool reactivated);
    void Apply(const CameraState& state);
    GroupFraming::Lens OutputLens() const;

    CameraBlendTable _blends;
    Ref<Camera> _outputCamera;
    Ref<VirtualCamera> _live;
    std::uint64_t _liveStamp = 0;
    std::shared_ptr<CameraBlend> _blend;
    CameraState _output;
    bool _hasOutput = false;
};

}  // namespace Loom
