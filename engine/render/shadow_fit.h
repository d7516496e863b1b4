#pragma once
#include "engine/core/math.h"

namespace Loom {

class RenderQueue;
struct RenderView;

// Where a view's shadow map looks from, and how many lookups its edges need.
struct ShadowFit {
    Mat4 lightViewProjection;
    float texelSize = 0;  // world units across one texel of the map

    // An orthographic view along the light around every opaque draw of the queue, on a coarse grid: small
    // moves inside the bounds keep the same view.
    static ShadowFit Around(const RenderQueue& queue, Vec3 lightDirection, int mapSize);

    // Hardware-filtered lookups per pixel: four, a texel and a half apart, soften an edge the map's
    // texels would show; where a texel is smaller than a pixel at the nearest draw, one shows the same.
    int TapsFor(const RenderView& view, const RenderQueue& queue, float pixelHeight) const;
};

}  // namespace Loom
