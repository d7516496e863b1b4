/*
 * Puts a camera, its brain and the controller on one new object and subscribes the controller to
 * the brain, so both must exist first; the caller gets references to them all.
 */
#include "scene/camera_rig.h"

namespace Pegloom {

CameraRig BuildCameraRig(Scene& scene, std::string name) {
    GameObject& object = scene.CreateObject(std::move(name));
    object.SetTag("MainCamera");
    Camera& camera = object.AddComponent<Camera>();
    CameraBrain& brain = object.AddComponent<CameraBrain>();
    CameraController& controller = object.AddComponent<CameraController>();
    brain.OnCameraCut.Subscribe(&controller, &CameraController::CameraCutHandler);
    brain.OnCameraActivated.Subscribe(&controller, &CameraController::CameraActivatedHandler);
    return {object, camera, brain, controller};
}

}  // namespace Pegloom
