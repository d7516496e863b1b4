/*
 * Builds meshes with the Primitives functions and checks their geometry from the raw vertices and
 * indices: size, normals, winding, morph targets and coarser versions. Winding is tested by taking
 * the negated cross product of two edges as a triangle's front and comparing it with a direction
 * known to be outward, which depends on the shape: away from the origin, along a fixed axis, or
 * away from the middle of a tube. The Mesh tests at the end cover what happens to a mesh after it
 * is built, when it is edited, copied or appended to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/primitives.h"
#include "support/test_world.h"

using namespace Loom;
using LoomTest::ExpectNear;

namespace {

// Every triangle's front (left-handed: opposite Cross(b - a, c - a)) must face away from the shape's
// centre, or the renderer culls the outside and shows the inside.
int InwardTriangles(const Mesh& m) {
    // The origin stands in for the centre, so the count means something only for convex shapes
    // centred there. A ring or a moved part needs its own reference point, as the later tests use.
    int inward = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
             c = m.vertices[m.indices[t + 2]].position;
        Vec3 front = -Cross(b - a, c - a);
        // Triangles collapsed to a line or a point, as can happen where a profile meets the axis
        // or doubles a point, have no direction to judge; their cross product is rounding noise.
        if (front.SqrLength() < 1e-12f) continue;
        if (Dot(front, (a + b + c) / 3) < 0) ++inward;
    }
    return inward;
}

TEST(Primitives, ClosedShapesHaveTheirSizeUnitNormalsAndOutwardFaces) {
    const struct {
        std::string name;
        MeshPtr mesh;
        Vec3 size;
    } cases[] = {
        {"box", Primitives::Box({2, 1, 3}), {2, 1, 3}},
        {"rounded box", Primitives::RoundedBox({2, 1, 3}, 0.3f), {2, 1, 3}},
        {"cylinder", Primitives::Cylinder(0.5f, 2), {1, 2, 1}},
        {"rounded cylinder", Primitives::RoundedCylinder(0.5f, 2, 0.2f), {1, 2, 1}},
        {"sphere", Primitives::Sphere(0.75f), {1.5f, 1.5f, 1.5f}},
        {"lathe", Primitives::Lathe({{0, -1}, {1, -1}, {1, -1}, {1, 1}, {1, 1}, {0, 1}}), {2, 2, 2}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 min, max;
        c.mesh->Bounds(min, max);
        ExpectNear(max - min, c.size, 1e-3f);
        // Being centred on the origin is also what InwardTriangles relies on below.
        ExpectNear((max + min) * 0.5f, Vec3::Zero(), 1e-3f);
        for (const Vertex& v : c.mesh->vertices) EXPECT_NEAR(v.normal.Length(), 1, 1e-3f);
        EXPECT_EQ(InwardTriangles(*c.mesh), 0);
        EXPECT_EQ(c.mesh->indices.size() % 3, 0u);
    }
}

TEST(Primitives, FlatShapesFaceTheirDocumentedWay) {
    const struct {
        MeshPtr mesh;
        Vec3 facing;
    } cases[] = {{Primitives::Plane(2, 2, 3), Vec3::Up()},
                 {Primitives::Disc(1), Vec3::Up()},
                 {Primitives::Quad(), Vec3::Back()}};
    // A flat shape has no inside, so the front is compared with a fixed direction. The strict
    // comparison also fails a triangle without area, which InwardTriangles would skip.
    for (auto& c : cases) {
        const Mesh& m = *c.mesh;
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                 d = m.vertices[m.indices[t + 2]].position;
            EXPECT_GT(Dot(-Cross(b - a, d - a), c.facing), 0) << m.Name();
        }
    }
}

TEST(Primitives, MorphingTubeSquashesLowerAndWiderOnTheSameFloorWithItsHoleShrunk) {
    auto tube = Primitives::MorphingTube(0.5f, 0.2f, 0.8f);
    ASSERT_TRUE(tube->HasMorph());
    ASSERT_EQ(tube->morphNormals.size(), tube->vertices.size());
    // Names with a leading m measure the morph target, the others the base shape. Minima start
    // huge and maxima low so that the first vertex replaces them.
    float minY = 1e9f, maxY = -1e9f, mMinY = 1e9f, mMaxY = -1e9f, maxR = 0, mMaxR = 0, minR = 1e9f,
          mMinR = 1e9f;
    for (std::size_t i = 0; i < tube->vertices.size(); ++i) {
        Vec3 p = tube->vertices[i].position, q = tube->morphPositions[i];
        float r = std::hypot(p.x, p.z), mr = std::hypot(q.x, q.z);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y), maxR = std::max(maxR, r),
        minR = std::min(minR, r);
        mMinY = std::min(mMinY, q.y), mMaxY = std::max(mMaxY, q.y), mMaxR = std::max(mMaxR, mr);
        mMinR = std::min(mMinR, mr);
    }
    EXPECT_NEAR(maxY - minY, 0.8f, 1e-4f);
    EXPECT_NEAR(minR, 0.2f, 1e-4f);
    // Equal lowest points mean that the squash comes down from the top and the shape neither sinks
    // nor lifts as it blends.
    EXPECT_NEAR(mMinY, minY, 1e-4f);
    EXPECT_LT(mMaxY - mMinY, 0.6f);
    EXPECT_GT(mMaxR, maxR);
    EXPECT_LT(mMinR, minR * 0.5f);
}

TEST(Primitives, LatheCreasesAtDoubledPointsAndSmoothsElsewhere) {
    // A pot: flat floor, straight wall, then a rounded shoulder up to the axis.
    std::vector<Vec2> profile = {{0, 0}, {1, 0}, {1, 0}, {1, 1}};
    // The arc runs from 15 to 75 degrees round (0, 1). Its ends, (1, 1) and (0, 2), are added
    // outside the loop with exact coordinates.
    for (int i = 1; i <= 5; ++i) {
        float a = static_cast<float>(i) * 15 * kDeg2Rad;
        profile.push_back({std::cos(a), 1 + std::sin(a)});
    }
    profile.push_back({0, 2});
    auto pot = Primitives::Lathe(profile, 24);
    int floor = 0, wallFoot = 0;
    for (const Vertex& v : pot->vertices) {
        float r = std::hypot(v.position.x, v.position.z);
        // Keeps the vertices at floor height but off the axis, which leaves the rim where floor
        // and wall meet.
        if (v.position.y > 1e-4f || r < 1e-4f) continue;
        // The foot of the wall is on the floor's rim twice: once facing down, once facing out.
        if (std::fabs(v.normal.y + 1) < 1e-3f) ++floor;
        if (std::fabs(v.normal.y) < 1e-3f) {
            ++wallFoot;
            ExpectNear(v.normal, Vec3{v.position.x, 0, v.position.z} / r, 1e-3f);
        }
    }
    EXPECT_GT(floor, 0);
    EXPECT_GT(wallFoot, 0);
    // Up the shoulder the normal follows the arc, pointing from its centre.
    for (const Vertex& v : pot->vertices) {
        float r = std::hypot(v.position.x, v.position.z);
        // Leaves out the joint with the wall, where the normal is not purely the arc's, and the
        // pole. The arc point at 15 degrees has y 1.26 and is skipped; the one at 30 degrees has y
        // 1.5 and is checked, as is the one at 75 degrees with radius 0.26.
        if (v.position.y < 1.3f || r < 0.2f) continue;
        ExpectNear(v.normal, (v.position - Vec3{0, 1, 0}).Normalized(), 0.02f);
    }
}

TEST(Primitives, LatheOfAnOffAxisCircleIsARingFacingOutOfItsTube) {
    constexpr float kRing = 1, kTube = 0.25f;
    std::vector<Vec2> circle;
    // Seventeen points for sixteen segments: the last repeats the first, so the profile closes and
    // the tube has no slit.
    for (int i = 0; i <= 16; ++i) {
        float a = static_cast<float>(i) / 16 * 2 * kPi;
        circle.push_back({kRing + kTube * std::cos(a), kTube * std::sin(a)});
    }
    auto ring = Primitives::Lathe(circle, 20);
    // Gives the point on the ring's centre line nearest to p. It divides by the distance from the
    // axis, which stays well above zero because the tube comes no nearer than 0.75.
    auto tubeCentre = [&](Vec3 p) {
        float r = std::hypot(p.x, p.z);
        return Vec3{p.x / r * kRing, 0, p.z / r * kRing};
    };
    for (const Vertex& v : ring->vertices) {
        EXPECT_NEAR((v.position - tubeCentre(v.position)).Length(), kTube, 1e-4f);
        ExpectNear(v.normal, (v.position - tubeCentre(v.position)).Normalized(), 0.05f);
    }
    const Mesh& m = *ring;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
             c = m.vertices[m.indices[t + 2]].position;
        // Outward is measured from the tube's middle, not the origin: the inner wall rightly faces
        // the axis, and InwardTriangles would count it as wrong.
        Vec3 mid = (a + b + c) / 3;
        EXPECT_GT(Dot(-Cross(b - a, c - a), mid - tubeCentre(mid)), 0);
    }
}

// How far, in pixels with `pixels` across a sphere of radius `sphere`, the chords of the mesh's widest ring
// in the xz plane cut inside that ring: the widest gap between the ring's vertices decides.
float RingSagPixels(const Mesh& m, float sphere, float pixels) {
    // A chord across an angle g lies r * (1 - cos(g / 2)) inside its circle at the middle. With 24
    // even points on a unit ring, g is 15 degrees and the gap 0.0086; drawn with 100 pixels across
    // a unit sphere that is 0.43 pixels.
    float widest = 0;
    for (const Vertex& v : m.vertices) widest = std::max(widest, std::hypot(v.position.x, v.position.z));
    std::vector<float> angles;
    for (const Vertex& v : m.vertices)
        if (std::hypot(v.position.x, v.position.z) > widest * 0.999f)
            angles.push_back(std::atan2(v.position.z, v.position.x));
    std::sort(angles.begin(), angles.end());
    // The sorted angles do not show the gap that wraps round from the last vertex to the first, so
    // the search starts with it. A doubled seam vertex merely adds a gap of zero.
    float gap = angles.front() + 2 * kPi - angles.back();
    for (std::size_t i = 1; i < angles.size(); ++i) gap = std::max(gap, angles[i] - angles[i - 1]);
    return widest * (1 - std::cos(gap / 2)) * pixels / (2 * sphere);
}

TEST(Primitives, RoundShapesComeWithCoarserVersionsTrueToTheOutlineAtTheirSize) {
    const struct {
        std::string name;
        MeshPtr mesh;
        bool ring;  // its outline is a ring round y
    } cases[] = {{"morphing tube", Primitives::MorphingTube(0.46f, 0.2f, 0.66f, 20, 3), true},
                 {"tube", Primitives::Tube(0.5f, 0.2f, 0.4f, 0.1f), true},
                 {"rounded cylinder", Primitives::RoundedCylinder(0.5f, 2, 0.2f), true},
                 {"disc", Primitives::Disc(1, 24), true},
                 {"rounded box", Primitives::RoundedBox({2, 1, 3}, 0.3f, 4), false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& full = *c.mesh;
        ASSERT_FALSE(full.lods.empty());
        Vec3 min, max, center;
        full.Bounds(min, max);
        // Renderers size a mesh by the sphere of the full version, whichever they then draw.
        float sphere;
        full.BoundingSphere(center, sphere);
        std::size_t vertices = full.vertices.size();
        // Both limits tighten as the loop goes: a version must have fewer vertices than the one
        // before it and a threshold no higher.
        float pixels = 1e9f;
        for (const MeshLod& lod : full.lods) {
            const Mesh& m = *lod.mesh;
            EXPECT_LT(m.vertices.size(), vertices);
            EXPECT_LE(lod.maxPixels, pixels);
            // A version is drawn in place of the full mesh with the same part number and blend
            // weight, so parts and morph must match.
            EXPECT_EQ(m.SubMeshCount(), full.SubMeshCount());
            EXPECT_EQ(m.HasMorph(), full.HasMorph());
            if (c.ring) {
                // The threshold is the largest size at which this version is shown, hence the
                // worst case: even there the outline may be off by half a pixel at most.
                EXPECT_LE(RingSagPixels(m, sphere, lod.maxPixels), 0.5f + 1e-3f);
            }
            // The same extent up and down and along x, where every version has its seam.
            Vec3 lodMin, lodMax;
            m.Bounds(lodMin, lodMax);
            EXPECT_NEAR(lodMin.y, min.y, 1e-4f);
            EXPECT_NEAR(lodMax.y, max.y, 1e-4f);
            EXPECT_NEAR(lodMax.x, max.x, 1e-4f);
            vertices = m.vertices.size();
            pixels = lod.maxPixels;
        }
        // Small enough, the coarsest shows; large, the mesh itself; on a threshold, the version it names.
        EXPECT_EQ(&full.ForPixels(0.5f), full.lods.back().mesh.get());
        EXPECT_EQ(&full.ForPixels(1e6f), &full);
        EXPECT_EQ(&full.ForPixels(full.lods.front().maxPixels), full.lods.front().mesh.get());
    }
}

TEST(Mesh, BoundingSphereHoldsTheMorphTargetAndACopyStartsWithoutCoarserVersions) {
    auto tube = Primitives::MorphingTube(0.5f, 0.2f, 0.8f);
    Vec3 center;
    float radius;
    tube->BoundingSphere(center, radius);
    // One sphere has to hold both shapes. A vertex blended in a straight line between two points
    // inside a sphere stays inside it, so the sphere then serves at any weight from 0 to 1.
    for (std::size_t i = 0; i < tube->vertices.size(); ++i) {
        EXPECT_LE((tube->vertices[i].position - center).Length(), radius + 1e-5f);
        EXPECT_LE((tube->morphPositions[i] - center).Length(), radius + 1e-5f);
    }
    // Edited, the sphere follows.
    for (Vertex& v : tube->vertices) v.position = v.position * 2;
    tube->morphPositions.clear();
    // The edit went straight into the public arrays, so the mesh is told of it before the sphere
    // is asked for again.
    tube->MarkChanged();
    float grown;
    tube->BoundingSphere(center, grown);
    // Less than a doubling is asked for because the first radius also had to hold the wider morph
    // target, which has been cleared.
    EXPECT_GT(grown, radius * 1.5f);

    Mesh copy(*tube);
    EXPECT_TRUE(copy.lods.empty());
    EXPECT_EQ(&copy.ForPixels(1), &copy);
}

TEST(Mesh, AppendAddsAMovedPartAsItsOwnSubMeshAndKeepsFacesOutward) {
    Mesh m;
    m.Append(*Primitives::Box({1, 1, 1}), Mat4::Identity(), true);
    // A mirrored part must not come out inside out.
    Mat4 mirror = Mat4::TRS({0, 2, 0}, Quat::Identity(), {-1, 1, 1});
    // A negative scale on one axis reverses the winding, so Append has to turn the triangles back.
    // The box is symmetric, so its bounds would not show a failure; the face check below does.
    m.Append(*Primitives::Box({1, 1, 1}), mirror, true);
    ASSERT_EQ(m.SubMeshCount(), 2);
    SubMesh second = m.GetSubMesh(1);
    EXPECT_EQ(second.firstIndex, 36u);
    EXPECT_EQ(second.indexCount, 36u);
    EXPECT_EQ(m.GetSubMesh(7).firstIndex, 36u);  // past the end: the last part
    Vec3 min, max;
    m.Bounds(min, max);
    ExpectNear(max, {0.5f, 2.5f, 0.5f});
    // Starts at the second part and measures outward from its own centre at height 2.
    for (std::size_t t = 36; t < m.indices.size(); t += 3) {
        Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
             c = m.vertices[m.indices[t + 2]].position;
        EXPECT_GT(Dot(-Cross(b - a, c - a), (a + b + c) / 3 - Vec3{0, 2, 0}), 0);
    }
    std::uint64_t before = m.Version();
    // Without the last argument set, the quad joins the existing parts instead of opening a third,
    // yet the version still has to rise.
    m.Append(*Primitives::Quad(), Mat4::Identity(), false);
    EXPECT_GT(m.Version(), before);
    EXPECT_EQ(m.SubMeshCount(), 2);
}

}  // namespace
