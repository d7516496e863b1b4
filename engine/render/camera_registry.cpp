/*
 * Keeps enabled cameras listed once each; a listing leaves its old registry before joining
 * another, and leaving twice does nothing.
 */
#include "engine/render/camera_registry.h"

#include <algorithm>

namespace Loom {

void CameraRegistry::Add(Camera& camera) {
    // Adding a listed camera again moves it to the end.
    Remove(camera);
    _enabled.push_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) {
    std::erase(_enabled, &camera);
}

void CameraListing::Join(CameraRegistry& registry, Camera& camera) {
    Leave();
    registry.Add(camera);
    _registry = &registry;
    _camera = &camera;
}

void CameraListing::Leave() {
    if (_registry) _registry->Remove(*_camera);
    _registry = nullptr;
    _camera = nullptr;
}

}  // namespace Loom
