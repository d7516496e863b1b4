#pragma once
#include <cstdint>

#include "engine/physics/world_shape.h"
#include "engine/scene/component.h"

namespace Loom {

class PhysicsWorld;

// A volume the physics queries see while the collider is enabled on an active object. A trigger reports
// solid (non-trigger) colliders entering and leaving it; two triggers never report each other, and two
// colliders on the same object never pair.
class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& o) : Component(o), _trigger(o._trigger), _center(o._center) {}
    ~Collider() override;

    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);
    // Local offset of the volume from the object's origin.
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center);

    // The volume under the object's present placement.
    virtual WorldShape ComputeShape() const = 0;

    // The original's trigger flag and offset.
    void ResetFrom(const Component& original) override {
        const auto& o = static_cast<const Collider&>(original);
        SetTrigger(o._trigger);
        if (_center != o._center) SetCenter(o._center);
    }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Size or offset changed: the physics world recomputes the volume before its next use.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    static constexpr std::uint32_t kNoSlot = ~0u;
    bool _trigger = false;
    Vec3 _center;
    PhysicsWorld* _physics = nullptr;
    std::uint32_t _slot = kNoSlot;
};

}  // namespace Loom
