#pragma once
#include "engine/physics/collider.h"

namespace Loom {

// A sphere around `Center()`; its radius grows with the largest scale of its object.
class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    explicit SphereCollider(float radius = 0.5f) : _radius(radius) {}
    float Radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }
    WorldShape ComputeShape() const override;
    void ResetFrom(const Component& original) override {
        Collider::ResetFrom(original);
        const auto& o = static_cast<const SphereCollider&>(original);
        if (_radius != o._radius) SetRadius(o._radius);
    }

private:
    float _radius;
};

}  // namespace Loom
