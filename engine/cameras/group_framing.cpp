/*
 * Works out a camera position from the targets' extents along the view's own right, up and forward
 * axes. A first pass over the targets finds the sideways and vertical bounds and their centre. The
 * orthographic branch can finish from those, while perspective needs a second pass to find how far
 * back to stand. Weight decides whether a target counts, not how strongly it pulls.
 */
#include "engine/cameras/group_framing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Loom {

bool GroupFraming::Frame(const std::vector<CameraTarget>& targets, const Lens& lens, Quat rotation,
                         Vec3& position, float& orthographicSize) const {
    const Vec3 right = rotation * Vec3::Right(), up = rotation * Vec3::Up(), fwd = rotation * Vec3::Forward();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float minX = kInf, maxX = -kInf, minY = kInf, maxY = -kInf;
    bool any = false;
    for (const CameraTarget& t : targets) {
        Transform* tr = t.target.Get();
        if (!tr || t.weight <= 0) continue;
        Vec3 p = tr->Position();
        float x = Dot(p, right), y = Dot(p, up), r = std::max(0.0f, t.radius);
        minX = std::min(minX, x - r), maxX = std::max(maxX, x + r);
        minY = std::min(minY, y - r), maxY = std::max(maxY, y + r);
        any = true;
    }
    if (!any) return false;
    const float cx = (minX + maxX) * 0.5f, cy = (minY + maxY) * 0.5f;
    // A margin of 0.1 gives 0.8. The lower clamp matters because fill is a divisor further down,
    // and a margin of 0.5 or more would otherwise make it zero or negative.
    const float fill = std::clamp(1 - 2 * margin, 0.05f, 1.0f);
    const float aspect = lens.aspect > 0 ? lens.aspect : 1;
    // The window in view units at depth 1 (perspective) or per half height (orthographic): its half size
    // as a share of the view's, and its centre off the view's centre.
    const float shareX = std::clamp((windowMax.x - windowMin.x), 0.05f, 1.0f);
    const float shareY = std::clamp((windowMax.y - windowMin.y), 0.05f, 1.0f);
    // Offset of the window's centre in half views: a window from 0.5 to 1 gives 0.5, the whole
    // view gives 0.
    const float offX = windowMin.x + windowMax.x - 1, offY = windowMin.y + windowMax.y - 1;

    if (lens.orthographic) {
        float halfH = (maxY - minY) * 0.5f, halfW = (maxX - minX) * 0.5f;
        // With half extents 4 high and 6 wide, aspect 2, the whole window and fill 0.8, this is
        // max(4, 3) / 0.8 = 5. The small floor keeps a single target of radius 0 from giving size
        // 0.
        orthographicSize = std::max({halfH / shareY, halfW / (aspect * shareX), 1e-3f}) / fill;
        float depth = Dot(position, fwd);
        position = right * (cx - offX * orthographicSize * aspect) + up * (cy - offY * orthographicSize) +
                   fwd * depth;
        return true;
    }

    const float tanView = std::tan(Clamp(lens.fieldOfView, 1, 179) * kDeg2Rad * 0.5f);
    const float tanV = tanView * shareY * fill;
    const float tanH = tanView * aspect * shareX * fill;
    float depth = kInf, nearest = kInf;
    for (const CameraTarget& t : targets) {
        Transform* tr = t.target.Get();
        if (!tr || t.weight <= 0) continue;
        Vec3 p = tr->Position();
        float r = std::max(0.0f, t.radius);
        float dx = std::fabs(Dot(p, right) - cx) + r, dy = std::fabs(Dot(p, up) - cy) + r;
        // The sphere's near side must sit far enough in front for both half extents to fit.
        float z = Dot(p, fwd) - r;
        // Each sphere sets the furthest forward the camera may stand, and the smallest wins. A
        // near side at 10 with dx 4 and tanH 0.5 allows depth 2.
        depth = std::min({depth, z - dx / tanH, z - dy / tanV});
        nearest = std::min(nearest, Dot(p, fwd));
    }
    float distance = nearest - depth;
    position = right * (cx - offX * tanView * aspect * distance) + up * (cy - offY * tanView * distance) +
               fwd * depth;
    return true;
}

}  // namespace Loom
