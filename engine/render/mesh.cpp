/*
 * Holds the mesh operations that need more than a line: copying, joining, orienting triangles,
 * measuring, and choosing a coarser version. Append adds vertices, morph data and indices
 * together, orients only the new triangles and then raises the version. That version is what tells
 * BoundingSphere its stored result is out of date, so code that edits the arrays directly has to
 * call MarkChanged itself.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Loom {

namespace {
// Ids start at 1, which leaves 0 free to mean no mesh, as in a fresh MergedInstances. The atomic
// keeps them unique across threads.
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}
}  // namespace

Mesh::Mesh(std::string name) : _name(std::move(name)), _id(NextMeshId()) {}

// The copy gets its own id, so anything keyed by id treats it as a separate mesh; its version
// starts again at 1.
Mesh::Mesh(const Mesh& o)
    : std::enable_shared_from_this<Mesh>(),
      vertices(o.vertices),
      indices(o.indices),
      submeshes(o.submeshes),
      morphPositions(o.morphPositions),
      morphNormals(o.morphNormals),
      _name(o._name),
      _id(NextMeshId()) {}

SubMesh Mesh::GetSubMesh(int index) const {
    if (submeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    // An index out of range gives the nearest submesh instead of failing.
    index = std::clamp(index, 0, static_cast<int>(submeshes.size()) - 1);
    return submeshes[static_cast<std::size_t>(index)];
}

void Mesh::Append(const Mesh& other, const Mat4& transform, bool newSubMesh) {
    // Indices that formed one implicit submesh get an explicit entry first; otherwise the list
    // would cover only the appended part.
    if (submeshes.empty() && !indices.empty())
        submeshes.push_back({0, static_cast<std::uint32_t>(indices.size())});
    // Taken before any vertex is added, since the appended indices are shifted by it.
    auto base = static_cast<std::uint32_t>(vertices.size());
    Mat4 normalMatrix = transform.Inverse();
    // Normals go through the inverse transpose; reading the inverse by rows does the transpose.
    auto normalOf = [&](Vec3 n) {
        Vec3 r{normalMatrix.At(0, 0) * n.x + normalMatrix.At(1, 0) * n.y + normalMatrix.At(2, 0) * n.z,
               normalMatrix.At(0, 1) * n.x + normalMatrix.At(1, 1) * n.y + normalMatrix.At(2, 1) * n.z,
               normalMatrix.At(0, 2) * n.x + normalMatrix.At(1, 2) * n.y + normalMatrix.At(2, 2) * n.z};
        return r.Normalized();
    };
    // Decided before the loop, while vertices still shows whether this mesh was empty. A part
    // without a morph repeats its base shape, keeping the arrays equal in length; a mesh with
    // vertices but no morph drops the other's.
    bool keepMorph = HasMorph() || (vertices.empty() && other.HasMorph());
    for (std::size_t i = 0; i < other.vertices.size(); ++i) {
        const Vertex& v = other.vertices[i];
        vertices.push_back({transform.MultiplyPoint(v.position), normalOf(v.normal), v.uv});
        if (keepMorph) {
            bool has = other.HasMorph();
            morphPositions.push_back(transform.MultiplyPoint(has ? other.morphPositions[i] : v.position));
            morphNormals.push_back(normalOf(has ? other.morphNormals[i] : v.normal));
        }
    }
    auto first = static_cast<std::uint32_t>(indices.size());
    for (std::uint32_t idx : other.indices) indices.push_back(base + idx);
    auto count = static_cast<std::uint32_t>(other.indices.size());
    if (newSubMesh || submeshes.empty())
        submeshes.push_back({first, count});
    else
        submeshes.back().indexCount += count;
    // A mirroring transform turns every triangle inside out. The earlier parts are oriented already, so
    // building a mesh of many parts stays linear.
    OrientTriangles(first);
    MarkChanged();
}

// A start inside a triangle is rounded back to its first corner, and leftover indices at the end
// are ignored. The version is not raised here.
void Mesh::OrientTriangles(std::size_t first) {
    // Left-handed: a triangle faces the viewer when Cross(b - a, c - a) points away from the viewer.
    for (std::size_t t = first - first % 3; t + 2 < indices.size(); t += 3) {
        const Vertex& a = vertices[indices[t]];
        const Vertex& b = vertices[indices[t + 1]];
        const Vertex& c = vertices[indices[t + 2]];
        Vec3 face = Cross(b.position - a.position, c.position - a.position);
        Vec3 normal = a.normal + b.normal + c.normal;
        // Corners (0,0,0), (1,0,0), (0,1,0) give a face of (0,0,1); with normals along +z the dot
        // is positive, so two corners swap to reverse the winding.
        if (Dot(face, normal) > 0) std::swap(indices[t + 1], indices[t + 2]);
    }
}

void Mesh::Bounds(Vec3& min, Vec3& max) const {
    if (vertices.empty()) {
        min = max = Vec3::Zero();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    min = max = vertices[0].position;
    for (const Vertex& v : vertices)
        for (int i = 0; i < 3; ++i) {
            min[i] = std::min(min[i], v.position[i]);
            max[i] = std::max(max[i], v.position[i]);
        }
}

void Mesh::BoundingSphere(Vec3& center, float& radius) const {
    // _sphereVersion starts at 0 and _version at 1, so the first call always computes.
    if (_sphereVersion != _version) {
        _sphereVersion = _version;
        Vec3 min, max;
        Bounds(min, max);
        for (const Vec3& p : morphPositions)
            for (int i = 0; i < 3; ++i) {
                min[i] = std::min(min[i], p[i]);
                max[i] = std::max(max[i], p[i]);
            }
        _sphereCenter = (min + max) * 0.5f;
        // Measured to the points themselves, which can give a smaller sphere than the box's half
        // diagonal.
        float r2 = 0;
        for (const Vertex& v : vertices) r2 = std::max(r2, (v.position - _sphereCenter).SqrLength());
        for (const Vec3& p : morphPositions) r2 = std::max(r2, (p - _sphereCenter).SqrLength());
        _sphereRadius = std::sqrt(r2);
    }
    center = _sphereCenter;
    radius = _sphereRadius;
}

// Relies on lods running from largest maxPixels to smallest. With limits 100 and 30, 150 pixels
// gives this mesh, 50 the first lod and 20 the second.
const Mesh& Mesh::ForPixels(float pixels) const {
    const Mesh* chosen = this;
    for (const MeshLod& lod : lods) {
        if (!lod.mesh || pixels > lod.maxPixels) break;
        chosen = lod.mesh.get();
    }
    return *chosen;
}

}  // namespace Loom
