#pragma once
#include <memory>

#include "platform/events.h"
#include "platform/frame_loop.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/virtual_cameras.h"

namespace Pegloom {

// The game's one front to the virtual cameras: switches the live camera and reports, through
// OnCameraTransitionComplete, when a switch has finished, blend or cut. Lives on the brain's object; its two
// handlers are attached to the brain's notices by whoever builds the scene (scene/camera_rig.h does).
class CameraController : public ComponentOf<CameraController> {
public:
    // (from camera, to camera); the from camera is empty after a cut.
    Event<Ref<VirtualCamera>, Ref<VirtualCamera>> OnCameraTransitionComplete;

    CameraController() = default;
    // A copy must never stop the original's routine through a copied handle.
    CameraController(const CameraController& o) : ComponentOf<CameraController>(o) {}

    void EnableCamera(VirtualCamera& camera);
    Camera* OutputCamera() const;

    void CameraCutHandler(CameraBrain& brain);
    void CameraActivatedHandler(Ref<VirtualCamera> fromCamera, Ref<VirtualCamera> toCamera);

    void OnCreate() override;

private:
    Routine BlendCoroutine(std::shared_ptr<const CameraBlend> blend);

    Ref<CameraBrain> _cameraBrain;
    Ref<VirtualCamera> _lastEnabled;
    RoutineHandle _coroutine;
};

}  // namespace Pegloom
