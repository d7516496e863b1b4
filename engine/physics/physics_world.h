#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/loop/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/uniform_grid.h"

namespace Loom {

class Camera;

enum class BroadPhase {
    Grid,        // triggers filed in a uniform grid; a solid collider tests only the triggers near it
    BruteForce,  // every solid collider against every trigger (for checks and comparison)
};

// A trigger and a solid collider whose volumes overlap.
struct ColliderPair {
    Collider* trigger = nullptr;
    Collider* other = nullptr;
    bool operator==(const ColliderPair&) const = default;
};

// The colliders of one world (World::Subsystem<PhysicsWorld>()). Once per frame, after the late steps, it
// finds which solid colliders overlap which triggers and reports the changes: OnTriggerEnter/Exit on the
// enabled components of the trigger's object (with the other collider) and of the other collider's object
// (with the trigger).
//
// A collider that leaves (disabled, its object deactivated or destroyed) reports its exits at once, while
// it still exists; only the components that are still enabled on active objects hear them.
class PhysicsWorld : public FrameSystem {
public:
    explicit PhysicsWorld(World&) {}
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Of(World& world) { return world.Subsystem<PhysicsWorld>(); }

    BroadPhase GetBroadPhase() const { return _mode; }
    void SetBroadPhase(BroadPhase mode) { _mode = mode; }
    float CellSize() const { return _grid.CellSize(); }
    // About the size of the triggers works best (the spacing of a grid of triggers).
    void SetCellSize(float size);

    // The nearest collider the ray reaches within maxDistance, triggers included unless asked otherwise.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                 bool includeTriggers = true);
    // The ray from a camera through a screen point (pixels, origin lower left).
    bool Raycast(const Camera& camera, Vec2 screenPoint, RaycastHit& hit);

    // The overlaps as they stand now, found with the given broad phase, ordered by trigger.
    void FindPairs(BroadPhase mode, std::vector<ColliderPair>& out);
    // The trigger step of a frame.
    void Simulate();
    void OnPhysics(World&) override { Simulate(); }

    // Candidate pairs examined by the last step: what the broad phase let through to the exact tests.
    std::size_t LastPairTests() const { return _tests; }
    std::size_t ColliderCount() const { return _triggers.size() + _solids.size(); }

private:
    friend class Collider;
    // Per slot, kept apart from the entries so the every-frame look for moved objects walks 16 bytes a
    // collider: the transform's change counter and the value it had when the volume was computed.
    struct Watch {
        const std::uint32_t* version = nullptr;  // null for a free slot
        std::uint32_t seen = 0;
        bool dirty = false;
    };
    struct Entry {
        Collider* collider = nullptr;
        std::uint32_t listIndex = 0;
        std::uint32_t stamp = 0;
        bool trigger = false;
        bool filed = false;
        bool oversized = false;
        WorldShape shape;
        Bounds bounds;
        CellRange cells;
    };
    struct PairState {
        std::uint64_t key;   // trigger slot in the high half, solid slot in the low half
        std::uint8_t heard;  // which sides have heard its enter (kTriggerSide, kOtherSide)
    };
    static constexpr std::uint8_t kTriggerSide = 1, kOtherSide = 2;
    struct Change {
        std::uint64_t key;
        Collider* trigger;
        Collider* other;
        bool enter;
        std::uint8_t heard;  // for an exit: the sides to tell
    };

    void Add(Collider& c);
    void Remove(Collider& c, bool notify);
    void MarkChanged(Collider& c);

    void Sync();
    void Refresh(std::uint32_t slot);
    void File(std::uint32_t slot);
    void Unfile(std::uint32_t slot);
    void Enlist(std::uint32_t slot);
    void Delist(std::uint32_t slot);
    void CollectPairs(BroadPhase mode, std::vector<std::uint64_t>& keys);
    void TestPair(std::uint32_t trigger, std::uint32_t solid, std::vector<std::uint64_t>& keys);
    void Deliver(const Change& change);
    PairState* FindPair(std::uint64_t key);
    static void Notify(Collider& self, Collider& other, bool enter);

    BroadPhase _mode = BroadPhase::Grid;
    UniformGrid _grid;
    std::vector<Entry> _entries;
    std::vector<Watch> _watch;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _triggers;
    std::vector<std::uint32_t> _solids;
    std::vector<std::uint32_t> _oversized;  // triggers too large for the grid
    std::vector<PairState> _pairs;          // by key
    std::vector<PairState> _nextPairs;
    std::vector<std::uint64_t> _found;
    std::vector<Change> _changes;
    std::vector<Change> _exits;  // of the removals under way, each call's after those of its caller
    std::uint32_t _stamp = 0;
    std::size_t _tests = 0;
};

}  // namespace Loom
