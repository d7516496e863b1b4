#include "services/camera_controller.h"

namespace Pegloom {

void CameraController::OnCreate() {
    _cameraBrain = gameObject().GetComponent<CameraBrain>();
}

Camera* CameraController::OutputCamera() const {
    CameraBrain* brain = _cameraBrain.Get();
    return brain ? brain->OutputCamera() : nullptr;
}

void CameraController::EnableCamera(VirtualCamera& camera) {
    // With nothing live yet there is nothing to switch off; the brain still takes the most recently
    // activated camera.
    if (CameraBrain* brain = _cameraBrain.Get())
        if (VirtualCamera* live = brain->ActiveVirtualCamera()) live->gameObject().SetActive(false);
    // The brain only looks in its late step, so a camera asked for earlier in this frame is not live yet.
    if (VirtualCamera* last = _lastEnabled.Get()) last->gameObject().SetActive(false);
    camera.gameObject().SetActive(true);
    _lastEnabled = camera;
}

void CameraController::CameraActivatedHandler(Ref<VirtualCamera>, Ref<VirtualCamera>) {
    // A newer switch cancels the report of a blend still under way.
    if (_coroutine) StopRoutine(_coroutine);
    CameraBrain* brain = _cameraBrain.Get();
    if (!brain) return;
    if (std::shared_ptr<const CameraBlend> blend = brain->ActiveBlend())
        _coroutine = StartRoutine(BlendCoroutine(blend));
}

Routine CameraController::BlendCoroutine(std::shared_ptr<const CameraBlend> blend) {
    co_await WaitSeconds(blend->Duration());
    if (OnCameraTransitionComplete.HasListeners())
        OnCameraTransitionComplete.Raise(blend->From(), blend->To());
}

void CameraController::CameraCutHandler(CameraBrain& brain) {
    if (OnCameraTransitionComplete.HasListeners())
        OnCameraTransitionComplete.Raise(Ref<VirtualCamera>(),
                                         Ref<VirtualCamera>(brain.ActiveVirtualCamera()));
}

}  // namespace Pegloom
