#pragma once
#include "engine/core/math.h"
#include "engine/physics/bounds.h"

namespace Loom {

// A collider's volume placed in world space: a sphere or an oriented box.
class WorldShape {
public:
    enum class Kind { Sphere, Box };

    static WorldShape Sphere(Vec3 center, float radius);
    // `axes` must be unit length and at right angles; `half` are the half sizes along them.
    static WorldShape Box(Vec3 center, const Vec3 (&axes)[3], Vec3 half);
    // The box of local size `size` around local point `center`, under the placement `localToWorld`.
    static WorldShape BoxUnder(const Mat4& localToWorld, Vec3 center, Vec3 size);
    static WorldShape SphereUnder(const Mat4& localToWorld, Vec3 center, float radius);

    Kind GetKind() const { return _kind; }
    Vec3 Center() const { return _center; }
    float Radius() const { return _radius; }
    Vec3 Axis(int i) const { return _axes[i]; }
    Vec3 Half() const { return _half; }

    Bounds GetBounds() const;
    // Touching counts as overlapping.
    bool Overlaps(const WorldShape& other) const;
    bool Contains(Vec3 point) const;
    // Distance along the ray to the surface. A ray that starts inside the shape does not hit it.
    bool Raycast(const Ray& ray, float maxDistance, float& distance) const;

private:
    Vec3 ClosestPoint(Vec3 p) const;
    bool BoxBox(const WorldShape& b) const;

    Kind _kind = Kind::Sphere;
    Vec3 _center;
    float _radius = 0;
    Vec3 _axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    Vec3 _half;
};

}  // namespace Loom
