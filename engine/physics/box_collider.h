#pragma once
#include "engine/physics/collider.h"

namespace Loom {

// A box of local size `Size()` around `Center()`, turned and scaled with its object.
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    explicit BoxCollider(Vec3 size = Vec3::One()) : _size(size) {}
    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size) {
        _size = size;
        ShapeChanged();
    }
    WorldShape ComputeShape() const override;
    void ResetFrom(const Component& original) override {
        Collider::ResetFrom(original);
        const auto& o = static_cast<const BoxCollider&>(original);
        if (_size != o._size) SetSize(o._size);
    }

private:
    Vec3 _size;
};

}  // namespace Loom
