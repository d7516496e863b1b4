#include "engine/render/view_volume.h"

#include <cmath>
#include <limits>

namespace Loom {

namespace {
Vec4 Row(const Mat4& m, int r) {
    return {m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)};
}
Vec4 Plane(Vec4 a, Vec4 b, float sign) {
    Vec4 p{a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z, a.w + sign * b.w};
    float length = p.Xyz().Length();
    return length > 0 ? Vec4{p.x / length, p.y / length, p.z / length, p.w / length} : p;
}
float Distance(Vec4 plane, Vec3 p) {
    return plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w;
}
}  // namespace

ViewVolume::ViewVolume(const Mat4& view, const Mat4& projection, float pixelHeight)
    : _bounded(true), _pixelScale(projection.At(1, 1) * pixelHeight * 0.5f) {
    Mat4 viewProjection = projection * view;
    // Each side of the clip cube, -w <= x, y, z <= w, as a plane in world space.
    Vec4 w = Row(viewProjection, 3);
    for (int axis = 0; axis < 3; ++axis) {
        _planes[axis * 2] = Plane(w, Row(viewProjection, axis), 1);
        _planes[axis * 2 + 1] = Plane(w, Row(viewProjection, axis), -1);
    }
    _depthRow = w;
}

bool ViewVolume::Sees(Vec3 center, float radius) const {
    if (!_bounded) return true;
    for (const Vec4& plane : _planes)
        if (Distance(plane, center) < -radius) return false;
    return true;
}

float ViewVolume::PixelsAcross(Vec3 center, float radius) const {
    if (!_bounded) return std::numeric_limits<float>::infinity();
    float w = Distance(_depthRow, center);
    // Only a perspective camera's w grows with depth; an orthographic one's is 1 everywhere.
    bool perspective = _depthRow.Xyz().SqrLength() > 0;
    if (perspective && w <= radius) return std::numeric_limits<float>::infinity();
    return 2 * radius * _pixelScale / w;
}

}  // namespace Loom
