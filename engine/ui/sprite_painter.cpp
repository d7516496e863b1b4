/*
 * Rasterises shapes into an RGBA buffer with straight alpha. The factories return functions giving
 * a point's signed distance to an outline, and these nest freely through Union and Subtract. Fill
 * evaluates such a function at every pixel centre, turns the distance into coverage, and Blend
 * composites the paint over what is stored, so later fills lie on top. The shapes capture their
 * parameters by value and can outlive the call that made them.
 */
#include "engine/ui/sprite_painter.h"

#include <algorithm>
#include <cmath>

namespace Loom {

namespace {
float Len(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float DotV(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// Projects p onto the segment and clamps to its ends, which gives lines their round caps. A
// zero-length segment counts as the point a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float l2 = DotV(ba, ba);
    float h = l2 > 0 ? Clamp01(DotV(pa, ba) / l2) : 0;
    return Len(pa - ba * h);
}
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

Color SpritePainter::Paint::At(float y) const {
    // Equal ends would divide by zero; the top colour is used for the whole height.
    if (y1 == y0) return top;
    return Lerp(top, bottom, Clamp01((y - y0) / (y1 - y0)));
}

// Sizes below one are raised to one, so the buffer is never empty and the clamping in PixelAt has
// a valid range.
SpritePainter::SpritePainter(int width, int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0) {}

Color SpritePainter::PixelAt(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void SpritePainter::Blend(int x, int y, Color c, float coverage) {
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    float sa = c.a * coverage;
    // Leaving here also keeps oa above zero for the division in mix.
    if (sa <= 0) return;
    float da = p[3] / 255.0f;
    // Source over destination, with colours not premultiplied. Opaque white at half coverage on an
    // empty pixel gives oa = 0.5, colour 1 and a stored alpha of 128.
    float oa = sa + da * (1 - sa);
    auto mix = [&](float s, std::uint8_t d) { return (s * sa + d / 255.0f * da * (1 - sa)) / oa; };
    p[0] = ToByte(mix(c.r, p[0]));
    p[1] = ToByte(mix(c.g, p[1]));
    p[2] = ToByte(mix(c.b, p[2]));
    p[3] = ToByte(oa);
}

void SpritePainter::Fill(const Shape& shape, const Paint& paint, float grow) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            // The edge ramp is one pixel wide: distance -0.5 gives full coverage, 0 gives half and
            // 0.5 none. Subtracting grow moves the outline outwards.
            float coverage = Clamp01(0.5f - (shape(p) - grow));
            if (coverage > 0) Blend(x, y, paint.At(p.y), coverage);
        }
    }
}

SpritePainter::Shape SpritePainter::Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return Len(p - centre) - radius; };
}

SpritePainter::Shape SpritePainter::Ring(Vec2 centre, float radius, float thickness) {
    return [=](Vec2 p) { return std::fabs(Len(p - centre) - radius) - thickness * 0.5f; };
}

SpritePainter::Shape SpritePainter::RoundedRect(Vec2 min, Vec2 max, float radius) {
    Vec2 c = (min + max) * 0.5f;
    Vec2 half = (max - min) * 0.5f;
    // A radius above half the shorter side is cut to that half, giving a pill shape.
    radius = std::min({radius, half.x, half.y});
    return [=](Vec2 p) {
        // Folds the point into one quadrant and measures from the corner circle's centre. With
        // half size 50 x 20 and radius 10, the middle of the right edge has q = (10, -10), so the
        // distance is 10 + 0 - 10 = 0.
        Vec2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
        Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Len(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

SpritePainter::Shape SpritePainter::Line(Vec2 a, Vec2 b, float thickness) {
    return [=](Vec2 p) { return SegmentDistance(p, a, b) - thickness * 0.5f; };
}

SpritePainter::Shape SpritePainter::Polygon(std::vector<Vec2> pts) {
    return [pts = std::move(pts)](Vec2 p) {
        float d = 1e30f;
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
            // Even-odd crossing test along +x.
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        // No points means no edges: the distance stays huge and nothing is painted.
        return inside ? -d : d;
    };
}

SpritePainter::Shape SpritePainter::Arc(Vec2 centre, float radius, float thickness, float fromDeg,
                                        float toDeg) {
    float a0 = fromDeg * kDeg2Rad, a1 = toDeg * kDeg2Rad;
    if (a1 < a0) std::swap(a0, a1);
    // The sine is negated because y runs down in the picture while the angles run
    // counter-clockwise.
    Vec2 e0 = centre + Vec2{std::cos(a0), -std::sin(a0)} * radius;
    Vec2 e1 = centre + Vec2{std::cos(a1), -std::sin(a1)} * radius;
    return [=](Vec2 p) {
        Vec2 d = p - centre;
        float angle = std::atan2(-d.y, d.x);
        // Bring the angle into [a0, a0 + 2 pi) before asking whether it lies on the arc.
        while (angle < a0) angle += 2 * kPi;
        while (angle >= a0 + 2 * kPi) angle -= 2 * kPi;
        // Beyond the arc's span the nearer end point counts, which rounds the ends.
        float dist = angle <= a1 ? std::fabs(Len(d) - radius) : std::min(Len(p - e0), Len(p - e1));
        return dist - thickness * 0.5f;
    };
}

SpritePainter::Shape SpritePainter::Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

SpritePainter::Shape SpritePainter::Subtract(Shape a, Shape cut) {
    // A point is inside only if it is inside a and outside cut, whose distance is negated to turn
    // it inside out.
    return [a = std::move(a), cut = std::move(cut)](Vec2 p) { return std::max(a(p), -cut(p)); };
}

}  // namespace Loom
