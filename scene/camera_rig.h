#pragma once
#include <string>

#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/virtual_cameras.h"
#include "services/camera_controller.h"

namespace Pegloom {

// The output camera's object as the scene needs it: the camera (tagged "MainCamera"), the brain that
// drives it and the camera controller, with the controller's cut and activation handlers attached to the
// brain's notices.
struct CameraRig {
    GameObject& object;
    Camera& camera;
    CameraBrain& brain;
    CameraController& controller;
};

CameraRig BuildCameraRig(Scene& scene, std::string name = "Main Camera");

}  // namespace Pegloom
