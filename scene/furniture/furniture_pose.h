#pragma once
#include "platform/scene.h"

namespace Pegloom {

// A place in a piece of furniture's own frame: x across, y up from the floor, its back against z = 0 and
// its front towards -z, where the viewer stands.
struct FurniturePose {
    Vec3 position;
    Quat rotation = Quat::Identity();
};

// Where decor rests at a slot, in the furniture's frame: a point of the surface there (a top, a shelf, a
// door, a wall) and its outward normal. On an upright surface standing decor gets a ledge when `ledge`,
// and otherwise hangs against it.
struct FurnitureSurface {
    Vec3 point;
    Vec3 normal = Vec3::Up();
    bool ledge = false;
};

// Where a collection's overview camera stands in its furniture's frame, and its vertical field of view.
struct OverviewPose {
    Vec3 position;
    Quat rotation = Quat::Identity();
    float fieldOfView = 40;
};

}  // namespace Pegloom
