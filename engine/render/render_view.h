#pragma once
#include "engine/core/math.h"
#include "engine/render/view_volume.h"

namespace Loom {

// What a renderer needs of the camera it is drawn for.
struct RenderView {
    Vec3 position;
    Quat rotation;
    Mat4 view;
    Mat4 projection;
    unsigned cullingMask = ~0u;
    // What the frame takes in; by default everything, at full detail.
    ViewVolume volume;

    // Distance in front of the camera along its view direction.
    float DepthOf(Vec3 world) const { return Dot(world - position, rotation * Vec3::Forward()); }
};

}  // namespace Loom
