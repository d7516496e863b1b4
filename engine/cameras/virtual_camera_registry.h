#pragma once
#include <cstdint>
#include <vector>

namespace Loom {

class VirtualCamera;
class World;

// The enabled virtual cameras of a world in the order they were activated; the last one is the candidate
// for going live. Kept per world (World::Subsystem), so the brain and the cameras find each other in any
// creation order.
class VirtualCameraRegistry {
public:
    explicit VirtualCameraRegistry(World&) {}

    // Returns the activation stamp; a camera activated again gets a new, larger one.
    std::uint64_t Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    VirtualCamera* MostRecent() const { return _active.empty() ? nullptr : _active.back(); }
    const std::vector<VirtualCamera*>& Active() const { return _active; }

private:
    std::vector<VirtualCamera*> _active;
    std::uint64_t _nextStamp = 0;
};

}  // namespace Loom
