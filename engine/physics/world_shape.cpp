/*
 * Builds world-space spheres and oriented boxes and answers bounds, overlap, containment and ray
 * queries on them. SphereUnder and BoxUnder split a matrix into directions and scales, then pass
 * the result to Sphere and Box, which make the sizes non-negative. ClosestPoint serves both
 * Contains and the sphere-box overlap, while two boxes go to BoxBox. A shape holds no link to the
 * matrix it came from, so it has to be rebuilt when the placement changes.
 */
#include "engine/physics/world_shape.h"

#include <algorithm>
#include <cmath>

namespace Loom {

namespace {
// Slack for BoxBox: the cross product of two nearly parallel edges is almost zero, and rounding
// alone could otherwise make it look like a separating axis.
constexpr float kParallel = 1e-6f;

// Axis i of a placement, split into a unit direction and the scale along it.
Vec3 ScaledAxis(const Mat4& m, int i, float& length) {
    Vec3 v = m.MultiplyVector(i == 0 ? Vec3::Right() : (i == 1 ? Vec3::Up() : Vec3::Forward()));
    length = v.Length();
    // The zero vector marks an axis too short to normalize; BoxUnder looks for it.
    return length > 1e-12f ? v / length : Vec3{};
}
}  // namespace

WorldShape WorldShape::Sphere(Vec3 center, float radius) {
    WorldShape s;
    s._kind = Kind::Sphere;
    s._center = center;
    s._radius = std::fabs(radius);
    return s;
}

WorldShape WorldShape::Box(Vec3 center, const Vec3 (&axes)[3], Vec3 half) {
    WorldShape s;
    s._kind = Kind::Box;
    s._center = center;
    for (int i = 0; i < 3; ++i) s._axes[i] = axes[i];
    s._half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    return s;
}

WorldShape WorldShape::BoxUnder(const Mat4& m, Vec3 center, Vec3 size) {
    Vec3 axes[3];
    float len[3];
    for (int i = 0; i < 3; ++i) axes[i] = ScaledAxis(m, i, len[i]);
    // A zero scale leaves an axis without direction; any right-angled set will do for a flat box.
    if (axes[0].SqrLength() == 0 || axes[1].SqrLength() == 0 || axes[2].SqrLength() == 0) {
        axes[0] = Vec3::Right(), axes[1] = Vec3::Up(), axes[2] = Vec3::Forward();
    }
    // The measured lengths are used even when the axes were replaced, so a collapsed axis keeps
    // practically no thickness. A size of 2 under a scale of 3 gives a half size of 3.
    Vec3 half{size.x * 0.5f * len[0], size.y * 0.5f * len[1], size.z * 0.5f * len[2]};
    return Box(m.MultiplyPoint(center), axes, half);
}

WorldShape WorldShape::SphereUnder(const Mat4& m, Vec3 center, float radius) {
    float len[3];
    for (int i = 0; i < 3; ++i) ScaledAxis(m, i, len[i]);
    // A sphere cannot become an ellipsoid, so the largest scale wins: radius 0.5 under scales 1, 2
    // and 3 becomes 1.5.
    return Sphere(m.MultiplyPoint(center), radius * std::max({len[0], len[1], len[2]}));
}

Bounds WorldShape::GetBounds() const {
    if (_kind == Kind::Sphere) return Bounds::Around(_center, {_radius, _radius, _radius});
    // Each world extent sums what the three box axes contribute to it. A unit-half box turned 45
    // degrees about one axis reaches about 1.414 along the other two.
    Vec3 e;
    for (int k = 0; k < 3; ++k)
        e[k] = std::fabs(_axes[0][k]) * _half.x + std::fabs(_axes[1][k]) * _half.y +
               std::fabs(_axes[2][k]) * _half.z;
    return Bounds::Around(_center, e);
}

Vec3 WorldShape::ClosestPoint(Vec3 p) const {
    if (_kind == Kind::Sphere) {
        Vec3 d = p - _center;
        float l = d.Length();
        // The first branch also covers a point at the center, where l is 0 and the division would
        // fail.
        return l <= _radius ? p : _center + d * (_radius / l);
    }
    Vec3 d = p - _center, q = _center;
    // Clamping each coordinate in the box's frame leaves an inside point where it is, up to
    // rounding, and moves an outside one to the surface.
    for (int i = 0; i < 3; ++i) q += _axes[i] * Clamp(Dot(d, _axes[i]), -_half[i], _half[i]);
    return q;
}

bool WorldShape::Contains(Vec3 point) const {
    // The tolerance is on the squared distance, so points within 1e-6 of the shape count as
    // inside; it absorbs the rounding in ClosestPoint.
    return (ClosestPoint(point) - point).SqrLength() <= 1e-12f;
}

bool WorldShape::Overlaps(const WorldShape& o) const {
    if (_kind == Kind::Sphere && o._kind == Kind::Sphere) {
        float r = _radius + o._radius;
        return (_center - o._center).SqrLength() <= r * r;
    }
    if (_kind == Kind::Box && o._kind == Kind::Box) return BoxBox(o);
    const WorldShape& box = _kind == Kind::Box ? *this : o;
    const WorldShape& sphere = _kind == Kind::Box ? o : *this;
    return (box.ClosestPoint(sphere._center) - sphere._center).SqrLength() <= sphere._radius * sphere._radius;
}

// Separating axes: the six face normals and the nine edge cross products.
bool WorldShape::BoxBox(const WorldShape& b) const {
    float r[3][3], ar[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Holds b's axes in this box's frame, so the tests below need no further world
            // vectors.
            r[i][j] = Dot(_axes[i], b._axes[j]);
            ar[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    Vec3 d = b._center - _center;
    float t[3] = {Dot(d, _axes[0]), Dot(d, _axes[1]), Dot(d, _axes[2])};
    const Vec3 &ha = _half, &hb = b._half;
    for (int i = 0; i < 3; ++i) {
        float rb = hb.x * ar[i][0] + hb.y * ar[i][1] + hb.z * ar[i][2];
        // Separated when the centers lie farther apart along the axis than both half extents
        // together: with halves 1 and 1, a gap of 2 still touches and 2.1 does not.
        if (std::fabs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ha.x * ar[0][j] + ha.y * ar[1][j] + ha.z * ar[2][j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        // The axis here is the cross product of this box's edge i and b's edge j. It is at right
        // angles to both edges, so only the other two axes of each box add to the radii. It is not
        // normalized, which is harmless because both sides of the comparison scale alike.
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j];
            float rb = hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1];
            float dist = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (dist > ra + rb) return false;
        }
    }
    return true;
}

bool WorldShape::Raycast(const Ray& ray, float maxDistance, float& distance) const {
    if (_kind == Kind::Sphere) {
        Vec3 m = ray.origin - _center;
        // Solves the quadratic with a leading coefficient of 1, so the direction must have unit
        // length. From 5 away, straight at a sphere of radius 1: c = 24, b = -5, disc = 1 and the
        // hit is at 4.
        float c = m.SqrLength() - _radius * _radius;
        if (c <= 0) return false;  // starts inside
        float b = Dot(m, ray.direction);
        if (b > 0) return false;  // starts outside and points away
        float disc = b * b - c;
        if (disc < 0) return false;
        float hit = -b - std::sqrt(disc);
        if (hit > maxDistance) return false;
        distance = std::max(0.0f, hit);
        return true;
    }
    // In the box's own frame the box is axis-aligned around the origin.
    Vec3 d = ray.origin - _center;
    // Projecting on unit axes at right angles keeps lengths, so the distance found in this frame
    // also holds in the world.
    Vec3 o{Dot(d, _axes[0]), Dot(d, _axes[1]), Dot(d, _axes[2])};
    Vec3 dir{Dot(ray.direction, _axes[0]), Dot(ray.direction, _axes[1]), Dot(ray.direction, _axes[2])};
    // An origin on the surface counts as inside too, as it does for the sphere.
    if (std::fabs(o.x) <= _half.x && std::fabs(o.y) <= _half.y && std::fabs(o.z) <= _half.z) return false;
    Bounds local{-_half, _half};
    float entry;
    if (!local.Raycast({o, dir}, maxDistance, entry)) return false;
    distance = entry;
    return true;
}

}  // namespace Loom
