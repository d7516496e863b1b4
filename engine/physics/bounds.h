#pragma once
#include <algorithm>

#include "engine/core/math.h"

namespace Loom {

// An axis-aligned box in world space.
struct Bounds {
    Vec3 min;
    Vec3 max;

    static Bounds Around(Vec3 center, Vec3 extents) { return {center - extents, center + extents}; }
    bool Overlaps(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    // Entry distance of a ray into the box, if it gets there within maxDistance.
    bool Raycast(const Ray& ray, float maxDistance, float& entry) const {
        float lo = 0, hi = maxDistance;
        for (int i = 0; i < 3; ++i) {
            float o = ray.origin[i], d = ray.direction[i];
            if (d == 0) {
                if (o < min[i] || o > max[i]) return false;
                continue;
            }
            float a = (min[i] - o) / d, b = (max[i] - o) / d;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
            if (lo > hi) return false;
        }
        entry = lo;
        return true;
    }
};

}  // namespace Loom
