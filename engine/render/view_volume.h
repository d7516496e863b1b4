#pragma once
#include "engine/core/math.h"

namespace Loom {

// What a camera's frame takes in: the six planes of its view volume, and how many pixels a sphere
// covers on it. Renderers ask it whether they are seen and how much detail they need.
class ViewVolume {
public:
    // Everything is seen, and at any size.
    ViewVolume() = default;
    ViewVolume(const Mat4& view, const Mat4& projection, float pixelHeight);

    // Whether any of the sphere may be inside the view volume (a sphere just outside a corner counts).
    bool Sees(Vec3 center, float radius) const;
    // The sphere's height on screen in pixels; very large once it reaches the camera's own plane.
    float PixelsAcross(Vec3 center, float radius) const;

private:
    bool _bounded = false;
    Vec4 _planes[6];  // inward normals: a point inside has n·p + d >= 0 for each
    Vec4 _depthRow;   // clip w of a world point: the depth in front of a perspective camera, 1 otherwise
    float _pixelScale = 0;
};

}  // namespace Loom
