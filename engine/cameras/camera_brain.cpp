#include "engine/cameras/camera_brain.h"

#include "engine/cameras/virtual_camera_registry.h"
#include "engine/loop/world.h"
#include "engine/scene/game_object.h"

namespace Loom {

void CameraBrain::OnCreate() {
    _outputCamera = gameObject().GetComponent<Camera>();
}

GroupFraming::Lens CameraBrain::OutputLens() const {
    GroupFraming::Lens lens;
    if (Camera* cam = _outputCamera.Get()) {
        lens.aspect = cam->Aspect();
        lens.orthographic = cam->orthographic;
    }
    return lens;
}

void CameraBrain::OnLateUpdate() {
    VirtualCamera* candidate = world().Subsystem<VirtualCameraRegistry>().MostRecent();
    VirtualCamera* live = _live.Get();
    bool reactivated = live && candidate == live && live->ActivationStamp() != _liveStamp;
    if (candidate != live || reactivated) {
        if (!candidate) {
            // Nothing active: the output stays where it is and the next camera comes in with a cut.
            _live.Reset();
            _blend.reset();
            return;
        }
        Switch(candidate, reactivated);
    } else if (_blend) {
        _blend->Advance(world().time().Delta());
    }
    live = _live.Get();
    if (!live) return;  // a notice handler took it away again; the next look sorts it out
    live->UpdateCamera(OutputLens(), world().time().Delta());
    CameraState target = live->State();
    if (_blend) {
        // The blend may have been replaced or dropped by a notice handler; read it again.
        CameraState state = _blend->Evaluate(target);
        if (_blend->IsComplete()) _blend.reset();
        Apply(state);
    } else {
        Apply(target);
    }
}

void CameraBrain::Switch(VirtualCamera* to, bool reactivated) {
    Ref<VirtualCamera> from = _live;
    BlendDefinition def;
    if (!from || reactivated || !_hasOutput)
        def.seconds = 0;
    else
        def = _blends.Find(from->gameObject().Name(), to->gameObject().Name());
    _live = to;
    _liveStamp = to->ActivationStamp();
    _blend.reset();
    if (!def.IsCut()) _blend = std::make_shared<CameraBlend>(from, Ref<VirtualCamera>(to), def, _output);
    OnCameraActivated.Raise(from, Ref<VirtualCamera>(to));
    if (def.IsCut()) OnCameraCut.Raise(*this);
}

void CameraBrain::Apply(const CameraState& state) {
    _output = state;
    _hasOutput = true;
    Camera* cam = _outputCamera.Get();
    if (!cam) return;
    cam->transform().SetPositionAndRotation(state.position, state.rotation);
    cam->fieldOfView = state.fieldOfView;
    cam->orthographicSize = state.orthographicSize;
}

}  // namespace Loom
