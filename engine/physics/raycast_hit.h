#pragma once
#include "engine/core/math.h"

namespace Loom {

class Collider;

// The nearest collider along a ray; the pointer is good for the rest of the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0;
    Vec3 point;
};

}  // namespace Loom
