#pragma once
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Loom {

class CloneMap;

// One member of a target group. A weight of 0 (or less) leaves the member out of the framing.
struct CameraTarget {
    Ref<Transform> target;
    float weight = 1;
    float radius = 0;
};

// A set of weighted points that a framing virtual camera keeps in view.
class CameraTargetGroup : public ComponentOf<CameraTargetGroup> {
public:
    std::vector<CameraTarget> targets;

    void Remap(const CloneMap& map) override;
};

}  // namespace Loom
