/*
 * Passes each member's target reference through the clone map, members of weight zero included.
 */
#include "engine/cameras/camera_target_group.h"

#include "engine/scene/scene.h"

namespace Loom {

void CameraTargetGroup::Remap(const CloneMap& map) {
    for (CameraTarget& t : targets) map.Remap(t.target);
}

}  // namespace Loom
