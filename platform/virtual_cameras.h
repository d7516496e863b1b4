#pragma once
// Virtual cameras, the brain that drives the output camera from the live one, blends and target groups.
#include "engine/cameras/camera_blend.h"
#include "engine/cameras/camera_blend_table.h"
#include "engine/cameras/camera_brain.h"
#include "engine/cameras/camera_target_group.h"
#include "engine/cameras/virtual_camera.h"

namespace Pegloom {
using Loom::BlendDefinition;
using Loom::CameraBlend;
using Loom::CameraBlendTable;
using Loom::CameraBrain;
using Loom::CameraTarget;
using Loom::CameraTargetGroup;
using Loom::VirtualCamera;
}  // namespace Pegloom
