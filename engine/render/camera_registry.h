#pragma once
#include <vector>

namespace Loom {

class Camera;
class World;

// The enabled cameras of a world, in the order they were enabled. The renderer reads this every frame
// instead of walking the scene for them (World::Subsystem, so it outlives the scene's teardown).
class CameraRegistry {
public:
    explicit CameraRegistry(World&) {}

    void Add(Camera& camera);
    void Remove(Camera& camera);
    const std::vector<Camera*>& Enabled() const { return _enabled; }

private:
    std::vector<Camera*> _enabled;
};

// A camera's entry in its world's registry. A copy of the camera is not listed until it is enabled
// itself, so the entry is not copied with it.
class CameraListing {
public:
    CameraListing() = default;
    CameraListing(const CameraListing&) {}
    CameraListing& operator=(const CameraListing&) { return *this; }
    ~CameraListing() { Leave(); }

    void Join(CameraRegistry& registry, Camera& camera);
    void Leave();

private:
    CameraRegistry* _registry = nullptr;
    Camera* _camera = nullptr;
};

}  // namespace Loom
