#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Loom::Primitives {

namespace {

void AddQuadIndices(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A grid of (cols + 1) x (rows + 1) vertices from a position function; returns the first vertex.
template <class F>
std::uint32_t Grid(Mesh& m, int cols, int rows, F&& vertexAt) {
    auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) m.vertices.push_back(vertexAt(float(c) / cols, float(r) / rows));
    auto stride = static_cast<std::uint32_t>(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            std::uint32_t i = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            AddQuadIndices(m, i, i + 1, i + stride + 1, i + stride);
        }
    return first;
}

MeshPtr Finish(MeshPtr m) {
    m->OrientTriangles();
    m->MarkChanged();
    return m;
}

// A point of a profile in the (radius, height) half plane with its outward normal.
struct ProfilePoint {
    float r, y, nr, ny;
};

// Quarter arc of a rounded corner centred at (cr, cy), from angle a0 to a1 (degrees), `steps` segments.
void AddArc(std::vector<ProfilePoint>& p, float cr, float cy, float radius, float a0, float a1, int steps,
            bool includeFirst) {
    for (int i = includeFirst ? 0 : 1; i <= steps; ++i) {
        float a = (a0 + (a1 - a0) * float(i) / steps) * kDeg2Rad;
        float nr = std::cos(a), ny = std::sin(a);
        p.push_back({cr + nr * radius, cy + ny * radius, nr, ny});
    }
}

// The cross-section of a rounded ring (inner > 0) or rounded cylinder (inner == 0), walked from the
// bottom of the outer wall up and around, always with the same number of points for the same steps.
std::vector<ProfilePoint> RoundedProfile(float inner, float outer, float height, float corner, int steps) {
    float h = height * 0.5f;
    corner = std::min({corner, h, inner > 0 ? (outer - inner) * 0.5f : outer});
    std::vector<ProfilePoint> p;
    AddArc(p, outer - corner, -h + corner, corner, -90, 0, steps, true);
    AddArc(p, outer - corner, h - corner, corner, 0, 90, steps, true);
    if (inner > 0) {
        AddArc(p, inner + corner, h - corner, corner, 90, 180, steps, true);
        AddArc(p, inner + corner, -h + corner, corner, 180, 270, steps, true);
        p.push_back(p.front());  // closes the loop under the bottom face
    } else {
        p.push_back({0, h, 0, 1});
        p.insert(p.begin(), {0, -h, 0, -1});
    }
    return p;
}

// Sweeps a profile around the y axis; the seam column is doubled for its uv.
void Revolve(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    int rows = static_cast<int>(profile.size()) - 1;
    Grid(m, segments, rows, [&](float u, float v) {
        const ProfilePoint& pp = profile[static_cast<std::size_t>(std::lround(v * rows))];
        float a = u * 2 * kPi;
        float c = std::cos(a), s = std::sin(a);
        return Vertex{{pp.r * c, pp.y, pp.r * s}, Vec3{pp.nr * c, pp.ny, pp.nr * s}.Normalized(), {u, v}};
    });
}

MeshPtr BuildRoundedBox(Vec3 size, float radius, int segments) {
    auto m = std::make_shared<Mesh>("RoundedBox");
    Vec3 h = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    Vec3 inner = h - Vec3{radius, radius, radius};
    segments = std::max(1, segments);
    // Grid lines follow the rounding: `segments` steps across each rounded band, one across the flat part.
    auto coord = [&](int i, float in) {
        int n = segments;
        if (i <= n) return -in - radius * std::cos(float(i) / n * kPi * 0.5f);
        int j = 2 * n + 1 - i;
        return in + radius * std::cos(float(j) / n * kPi * 0.5f);
    };
    int cells = 2 * segments + 1;
    const int axes[6][3] = {{0, 2, 1}, {0, 2, 1}, {1, 0, 2}, {1, 0, 2}, {2, 0, 1}, {2, 0, 1}};
    for (int f = 0; f < 6; ++f) {
        int n = axes[f][0], ua = axes[f][1], va = axes[f][2];
        float sign = (f % 2 == 0) ? 1.0f : -1.0f;
        Grid(*m, cells, cells, [&](float u, float v) {
            Vec3 p;
            p[n] = sign * h[n];
            p[ua] = coord(static_cast<int>(std::lround(u * cells)), inner[ua]);
            p[va] = coord(static_cast<int>(std::lround(v * cells)), inner[va]);
            Vec3 q{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                   std::clamp(p.z, -inner.z, inner.z)};
            Vec3 dir = (p - q).Normalized();
            if (dir.SqrLength() == 0) dir[n] = sign;
            return Vertex{q + dir * radius, dir, {u, v}};
        });
    }
    return Finish(m);
}

MeshPtr BuildRoundedCylinder(float radius, float height, float cornerRadius, int segments, int cornerSteps) {
    auto m = std::make_shared<Mesh>("RoundedCylinder");
    Revolve(*m, RoundedProfile(0, radius, height, cornerRadius, cornerSteps), segments);
    return Finish(m);
}

MeshPtr BuildTube(float outerRadius, float innerRadius, float height, float cornerRadius, int segments,
                  int cornerSteps) {
    auto m = std::make_shared<Mesh>("Tube");
    innerRadius = std::clamp(innerRadius, 0.001f, outerRadius * 0.99f);
    Revolve(*m, RoundedProfile(innerRadius, outerRadius, height, cornerRadius, cornerSteps), segments);
    return Finish(m);
}

MeshPtr BuildMorphingTube(float outerRadius, float innerRadius, float height, int segments, int cornerSteps) {
    const int kSteps = std::max(1, cornerSteps);
    float corner = std::min(height * 0.5f, (outerRadius - innerRadius) * 0.5f) * 0.8f;
    auto m = BuildTube(outerRadius, innerRadius, height, corner, segments, kSteps);
    m->SetName("MorphingTube");
    // Squashed: a third lower, a little wider, the hole shrunk to a dimple, the rims softer.
    Mesh squashed;
    float mh = height * 0.62f, mo = outerRadius * 1.1f, mi = innerRadius * 0.4f;
    Revolve(squashed, RoundedProfile(mi, mo, mh, std::min(mh * 0.5f, (mo - mi) * 0.5f) * 0.95f, kSteps),
            segments);
    // Sit on the same floor as the upright tube.
    float drop = (height - mh) * 0.5f;
    for (Vertex& v : squashed.vertices) {
        m->morphPositions.push_back(v.position - Vec3{0, drop, 0});
        m->morphNormals.push_back(v.normal);
    }
    m->MarkChanged();
    return m;
}

MeshPtr BuildDisc(float radius, int segments) {
    auto m = std::make_shared<Mesh>("Disc");
    m->vertices.push_back({{0, 0, 0}, {0, 1, 0}, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
        float a = float(i) / segments * 2 * kPi;
        float c = std::cos(a), s = std::sin(a);
        m->vertices.push_back({{c * radius, 0, s * radius}, {0, 1, 0}, {0.5f + c * 0.5f, 0.5f + s * 0.5f}});
        if (i > 0)
            m->indices.insert(m->indices.end(),
                              {0u, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1)});
    }
    return Finish(m);
}

// Coarser versions of a round shape keep its outline within half a pixel of the finest one's.
constexpr float kOutlineTolerance = 0.5f;
constexpr float kInfinite = std::numeric_limits<float>::infinity();

// A curve of `radius` on a shape whose bounding sphere has radius `sphere`, drawn as chords.
struct Curve {
    float sphere, radius, arc;  // arc: the angle the chords span together

    // The most pixels across the sphere at which `chords` chords stay within the tolerance.
    float PixelsFor(int chords) const {
        float sag = 1 - std::cos(arc / (2.0f * static_cast<float>(chords)));
        if (radius <= 0 || sag <= 0) return kInfinite;
        return 2 * kOutlineTolerance * sphere / (radius * sag);
    }
    // The fewest chords that stay within the tolerance at `pixels` across.
    int ChordsFor(float pixels, int most) const {
        if (radius <= 0) return most;
        float x = 2 * kOutlineTolerance * sphere / (radius * pixels);
        if (x >= 2) return 1;
        return static_cast<int>(std::ceil(arc / (2.0f * std::acos(1 - x))));
    }
};

// Gives `m` coarser versions, `build(segments, steps)`, for ever smaller sizes on screen: as few segments
// round its widest circle of `radius` and steps per rounded rim of radius `corner` (0: none) as the
// tolerance allows at each size.
template <class Build>
MeshPtr WithLods(MeshPtr m, int segments, int steps, int fewestSegments, float radius, float corner,
                 Build&& build) {
    Vec3 center;
    float sphere;
    m->BoundingSphere(center, sphere);
    const Curve round{sphere, radius, 2 * kPi}, rim{sphere, corner, kPi * 0.5f};
    int n = segments, s = steps;
    float pixels = std::min(round.PixelsFor(n), rim.PixelsFor(s));
    while (pixels < kInfinite && (n > fewestSegments || s > 1)) {
        pixels *= 0.7f;
        int fewer = std::clamp(round.ChordsFor(pixels, n), fewestSegments, n);
        int fewerSteps = std::clamp(rim.ChordsFor(pixels, s), 1, s);
        if (fewer == n && fewerSteps == s) continue;
        n = fewer;
        s = fewerSteps;
        m->lods.push_back({build(n, s), std::min(round.PixelsFor(n), rim.PixelsFor(s))});
    }
    return m;
}

}  // namespace

MeshPtr Box(Vec3 size) {
    auto m = std::make_shared<Mesh>("Box");
    Vec3 h = size * 0.5f;
    // Each face: normal and two in-plane axes.
    const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                              {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                              {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (auto& f : faces) {
        Grid(*m, 1, 1, [&](float u, float v) {
            Vec3 p = f[0] + f[1] * (u * 2 - 1) + f[2] * (v * 2 - 1);
            return Vertex{Scale(p, h), f[0], {u, v}};
        });
    }
    return Finish(m);
}

MeshPtr Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>("Cylinder");
    float h = height * 0.5f;
    Grid(*m, segments, 1, [&](float u, float v) {
        float a = u * 2 * kPi;
        Vec3 n{std::cos(a), 0, std::sin(a)};
        return Vertex{{n.x * radius, -h + v * height, n.z * radius}, n, {u, v}};
    });
    for (float side : {1.0f, -1.0f}) {
        auto center = static_cast<std::uint32_t>(m->vertices.size());
        m->vertices.push_back({{0, side * h, 0}, {0, side, 0}, {0.5f, 0.5f}});
        for (int i = 0; i <= segments; ++i) {
            float a = float(i) / segments * 2 * kPi;
            float c = std::cos(a), s = std::sin(a);
            m->vertices.push_back(
                {{c * radius, side * h, s * radius}, {0, side, 0}, {0.5f + c * 0.5f, 0.5f + s * 0.5f}});
            if (i > 0)
                m->indices.insert(m->indices.end(), {center, center + static_cast<std::uint32_t>(i),
                                                     center + static_cast<std::uint32_t>(i + 1)});
        }
    }
    return Finish(m);
}

MeshPtr Sphere(float radius, int rings, int segments) {
    auto m = std::make_shared<Mesh>("Sphere");
    Grid(*m, segments, rings, [&](float u, float v) {
        float theta = v * kPi, phi = u * 2 * kPi;
        Vec3 n{std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)};
        return Vertex{n * radius, n, {u, v}};
    });
    return Finish(m);
}

MeshPtr Lathe(const std::vector<Vec2>& profile, int segments) {
    auto m = std::make_shared<Mesh>("Lathe");
    if (profile.size() < 2) return Finish(m);
    // The outward normal of a walk step is the step turned a quarter to the right. A doubled point is a
    // step of nothing with no normal, so each copy keeps the normal of its own side: a crease.
    auto stepNormal = [&](std::size_t from) {
        Vec2 d = profile[from + 1] - profile[from];
        float length = d.Length();
        return length > 1e-6f ? Vec2{d.y / length, -d.x / length} : Vec2{};
    };
    // A closed walk (a ring's circle) is smooth across where it starts and ends too.
    const std::size_t last = profile.size() - 1;
    const bool closed = last > 1 && (profile[last] - profile[0]).Length() <= 1e-6f;
    std::vector<ProfilePoint> points;
    for (std::size_t i = 0; i <= last; ++i) {
        Vec2 before = i > 0 ? stepNormal(i - 1) : closed ? stepNormal(last - 1) : Vec2{};
        Vec2 after = i < last ? stepNormal(i) : closed ? stepNormal(0) : Vec2{};
        Vec2 n = before + after;
        float length = n.Length();
        // A walk that turns straight back on itself: any normal across the step will do.
        if (length < 1e-6f) n = {1, 0}, length = 1;
        points.push_back({profile[i].x, profile[i].y, n.x / length, n.y / length});
    }
    Revolve(*m, points, std::max(3, segments));
    return Finish(m);
}

MeshPtr Plane(float width, float depth, int subdivisions) {
    auto m = std::make_shared<Mesh>("Plane");
    subdivisions = std::max(1, subdivisions);
    Grid(*m, subdivisions, subdivisions, [&](float u, float v) {
        return Vertex{{(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v}};
    });
    return Finish(m);
}

MeshPtr Quad(float width, float height) {
    auto m = std::make_shared<Mesh>("Quad");
    Grid(*m, 1, 1, [&](float u, float v) {
        return Vertex{{(u - 0.5f) * width, (v - 0.5f) * height, 0}, {0, 0, -1}, {u, v}};
    });
    return Finish(m);
}

MeshPtr RoundedBox(Vec3 size, float radius, int segments) {
    Vec3 h = size * 0.5f;
    float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    // Only the rounding is curved: its steps are the segments here.
    return WithLods(BuildRoundedBox(size, radius, segments), 0, std::max(1, segments), 0, 0, r,
                    [&](int, int steps) { return BuildRoundedBox(size, radius, steps); });
}

MeshPtr RoundedCylinder(float radius, float height, float cornerRadius, int segments, int cornerSteps) {
    return WithLods(
        BuildRoundedCylinder(radius, height, cornerRadius, segments, cornerSteps), segments,
        std::max(1, cornerSteps), 6, radius, std::min(cornerRadius, height * 0.5f),
        [&](int n, int steps) { return BuildRoundedCylinder(radius, height, cornerRadius, n, steps); });
}

MeshPtr Tube(float outerRadius, float innerRadius, float height, float cornerRadius, int segments,
             int cornerSteps) {
    return WithLods(BuildTube(outerRadius, innerRadius, height, cornerRadius, segments, cornerSteps),
                    segments, std::max(1, cornerSteps), 6, outerRadius, std::min(cornerRadius, height * 0.5f),
                    [&](int n, int steps) {
                        return BuildTube(outerRadius, innerRadius, height, cornerRadius, n, steps);
                    });
}

MeshPtr MorphingTube(float outerRadius, float innerRadius, float height, int segments, int cornerSteps) {
    // The squashed look is the wider one and the upright look has the tighter rims.
    float corner = std::min(height * 0.5f, (outerRadius - innerRadius) * 0.5f) * 0.8f;
    return WithLods(BuildMorphingTube(outerRadius, innerRadius, height, segments, cornerSteps), segments,
                    std::max(1, cornerSteps), 6, outerRadius * 1.1f, corner, [&](int n, int steps) {
                        return BuildMorphingTube(outerRadius, innerRadius, height, n, steps);
                    });
}

MeshPtr Disc(float radius, int segments) {
    return WithLods(BuildDisc(radius, segments), segments, 1, 6, radius, 0,
                    [&](int n, int) { return BuildDisc(radius, n); });
}

}  // namespace Loom::Primitives
