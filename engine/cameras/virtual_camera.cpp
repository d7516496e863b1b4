/*
 * Eases a camera's transform and orthographic size towards what group framing asks for, and keeps
 * the camera listed in its world's registry while enabled. UpdateCamera reuses the remembered
 * framing when it can and works it out again otherwise.
 */
#include "engine/cameras/virtual_camera.h"

#include <cmath>

#include "engine/cameras/virtual_camera_registry.h"
#include "engine/loop/world.h"

namespace Loom {

// The registry pointer, stamp, snap flag and memo keep their defaults, so a copy is unregistered
// until its own OnEnable.
VirtualCamera::VirtualCamera(const VirtualCamera& o)
    : ComponentOf<VirtualCamera>(o),
      fieldOfView(o.fieldOfView),
      orthographicSize(o.orthographicSize),
      framing(o.framing),
      framingSettings(o.framingSettings),
      damping(o.damping) {}

VirtualCamera::~VirtualCamera() {
    if (_registry) _registry->Remove(*this);
}

void VirtualCamera::OnEnable() {
    _registry = &world().Subsystem<VirtualCameraRegistry>();
    _stamp = _registry->Add(*this);
    _snap = true;
}

void VirtualCamera::OnDisable() {
    if (_registry) _registry->Remove(*this);
}

void VirtualCamera::Remap(const CloneMap& map) {
    map.Remap(framing);
}

CameraState VirtualCamera::State() const {
    return {transform().Position(), transform().Rotation(), fieldOfView, orthographicSize};
}

void VirtualCamera::UpdateCamera(const GroupFraming::Lens& lens, float delta) {
    CameraTargetGroup* group = framing.Get();
    if (!group) return;
    Vec3 position = transform().Position();
    float size = orthographicSize;
    GroupFraming::Lens ownLens = lens;
    ownLens.fieldOfView = fieldOfView;
    const Quat rotation = transform().Rotation();
    bool framed = false;
    if (!_memo.Recall(group->targets, framingSettings, ownLens, rotation, position, size, framed)) {
        // Frame overwrites position, so the starting point is saved first for the memo.
        const Vec3 from = position;
        framed = framingSettings.Frame(group->targets, ownLens, rotation, position, size);
        _memo.Remember(group->targets, framingSettings, ownLens, rotation, from, framed, position, size);
    }
    if (!framed) return;
    float k = 1;
    // Exponential easing keeps the pace independent of frame rate: with damping 0.4, a delta of
    // 0.1 covers about 22% of the way.
    if (!_snap && damping > 0) k = 1 - std::exp(-delta / damping);
    // Cleared after a successful framing, so a group that is still empty does not use up the jump.
    _snap = false;
    transform().SetPosition(Lerp(transform().Position(), position, k));
    orthographicSize = Lerp(orthographicSize, size, k);
}

}  // namespace Loom
