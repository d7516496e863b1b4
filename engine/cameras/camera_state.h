#pragma once
#include "engine/core/math.h"

namespace Loom {

// What a virtual camera asks of the output camera: a pose and a lens.
struct CameraState {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the view height, for orthographic output

    static CameraState Mix(const CameraState& a, const CameraState& b, float t) {
        return {Lerp(a.position, b.position, t), Slerp(a.rotation, b.rotation, t),
                Lerp(a.fieldOfView, b.fieldOfView, t), Lerp(a.orthographicSize, b.orthographicSize, t)};
    }
};

}  // namespace Loom
