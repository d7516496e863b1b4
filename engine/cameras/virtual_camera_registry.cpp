/*
 * Keeps one entry per camera: adding one again moves it to the back under a larger stamp.
 */
#include "engine/cameras/virtual_camera_registry.h"

#include <algorithm>

namespace Loom {

std::uint64_t VirtualCameraRegistry::Add(VirtualCamera& camera) {
    Remove(camera);
    _active.push_back(&camera);
    return ++_nextStamp;
}

void VirtualCameraRegistry::Remove(VirtualCamera& camera) {
    std::erase(_active, &camera);
}

}  // namespace Loom
