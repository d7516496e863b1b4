#pragma once
#include "platform/scene.h"

namespace Pegloom {

// A place in a piece of furniture's own frame: x across, y up from the floor, its back against z = 0 and
// its front towards -z, where the viewer stands.
struct FurniturePose {
    Vec3 position;
    Quat rotation = Quat::Identity();
};

// Where a collection's overview camera stands in its furniture's frame, and its vertical field of view.
struct OverviewPose {
    Vec3 position;
    Quat rotation = Quat::Identity();
    float fieldOfView = 40;
};

}  // namespace Pegloom
