#include "engine/render/shadow_fit.h"

#include <cmath>

#include "engine/render/render_queue.h"
#include "engine/render/render_view.h"

namespace Loom {

ShadowFit ShadowFit::Around(const RenderQueue& queue, Vec3 lightDirection, int mapSize) {
    Vec3 min, max;
    if (!queue.OpaqueBounds(min, max)) min = max = Vec3::Zero();
    // Origins only: pad by a unit for the size of the objects around them. Centre and radius are snapped
    // to a grid a sixteenth of the radius fine, so a caster moving inside the bounds (a bead hopping, the
    // iron sliding) leaves the map where it was and only the texels round it need drawing again.
    float radius = (max - min).Length() * 0.5f + 1.0f;
    const float step = std::exp2(std::floor(std::log2(radius)) - 4);
    Vec3 center = (min + max) * 0.5f;
    for (int i = 0; i < 3; ++i) center[i] = std::round(center[i] / step) * step;
    // The snapped centre is less than a step from the true one.
    radius = std::ceil((radius + step) / step) * step;
    Vec3 dir = lightDirection.Normalized();
    Vec3 up = std::fabs(dir.y) > 0.95f ? Vec3::Forward() : Vec3::Up();
    Mat4 view = Mat4::TRS(center - dir * (radius * 2), Quat::LookRotation(dir, up), Vec3::One()).Inverse();
    Mat4 proj = Mat4::Orthographic(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    ShadowFit fit;
    fit.lightViewProjection = proj * view;
    fit.texelSize = mapSize > 0 ? 2 * radius / static_cast<float>(mapSize) : 0;
    return fit;
}

int ShadowFit::TapsFor(const RenderView& view, const RenderQueue& queue, float pixelHeight) const {
    constexpr int kSoft = 4, kSharp = 1;
    const DrawBatch* nearest = nullptr;
    for (const DrawBatch& b : queue.Batches())
        if (!b.transparent && !b.shadowOnly && (!nearest || b.nearest < nearest->nearest)) nearest = &b;
    float scale = view.projection.At(1, 1) * pixelHeight;
    if (!nearest || scale <= 0) return kSoft;
    // An orthographic camera's pixels are one size at every depth; a perspective camera's grow with it.
    bool perspective = view.projection.At(3, 3) == 0;
    if (perspective && nearest->nearest <= 0) return kSoft;
    float pixelSize = 2 * (perspective ? nearest->nearest : 1.0f) / scale;
    return texelSize < pixelSize ? kSharp : kSoft;
}

}  // namespace Loom
