#pragma once
#include <vector>

#include "engine/cameras/camera_target_group.h"
#include "engine/core/math.h"

namespace Loom {

// Where a camera with a fixed view direction has to stand so that a group of spheres fits its view.
class GroupFraming {
public:
    struct Lens {
        float fieldOfView = 60;  // vertical, degrees
        float aspect = 1;        // width / height
        bool orthographic = false;
    };
    // Fraction of the view height and width kept free on each side (0.1 leaves 80% for the group).
    float margin = 0.1f;
    // The part of the view the group is framed in, as fractions of its width and height from the lower
    // left; the margin is kept inside it. The whole view unless set.
    Vec2 windowMin{0, 0};
    Vec2 windowMax{1, 1};

    // False when no member has a positive weight and a live transform; `state` is then left alone.
    // Perspective: the camera slides along its axes until every sphere is inside the narrowed frustum.
    // Orthographic: it slides across its view plane, keeps its depth and sets the half height it needs.
    // With a window smaller than the view, the camera stands off the group's centre so the group falls
    // into the window (for members at about one depth, as a board is).
    bool Frame(const std::vector<CameraTarget>& targets, const Lens& lens, Quat rotation, Vec3& position,
               float& orthographicSize) const;
};

}  // namespace Loom
